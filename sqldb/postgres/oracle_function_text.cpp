// Oracle's text functions on the server. Oracle knows no empty text: where
// the server's namesake would answer '', these answer NULL. A number given
// where a text is wanted is written as Oracle's TO_CHAR writes it. The SQL
// functions (RETURN ...) are inlined by the server into the calling
// statement; only INSTR's search by position and occurrence is a loop.

#include "sqldb/postgres/oracle_functions.h"

namespace sqldb::postgres {

// RETURN bodies are parsed at creation, so oracle_to_char(numeric) must stand above the numeric
// forms of oracle_substr, oracle_length, oracle_lpad and oracle_rpad that call it, and
// oracle_substr with two arguments above the one with three. CREATE OR REPLACE cannot change a
// result type or rename a parameter: such an edit fails on a database that already holds the
// function. The string must stay raw, since the patterns hold backslashes. In oracle_to_char,
// -0.250 becomes '-0.25' and then '-.25', while 0 has no point and stays '0'. A mask is put in
// upper case before translate, which tells cases apart: '9g999d99' becomes '9,999.99'.
std::string_view OracleTextFunctionsSql() {
  // oracle_substr('ABCDE', -3, 2) takes right(s, 3), 'CDE', then its first 2, 'CD'; start -6 meets
  // no branch and gives NULL. least() keeps a huge count within integer. In oracle_instr, hit is
  // relative to at, so at + hit - 1 is the position in s; the search resumes one character on, so
  // overlapping matches count: the second 'ABA' in 'ABABA' is at 3. Backwards, -1 starts at the
  // last character, and a start before the text gives 0. oracle_replace tests for NULL itself
  // because the server's replace gives NULL for any NULL argument.
  return R"sql(
-- TO_CHAR(number): the shortest decimal, without a zero before the point
-- (0.25 is '.25'), as Oracle writes a number.
CREATE OR REPLACE FUNCTION oracle_to_char(n numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.');

-- TO_CHAR(date) in the dialect's default date mask.
CREATE OR REPLACE FUNCTION oracle_to_char(t timestamp) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN to_char(t, 'YYYY-MM-DD HH24:MI:SS');

-- TO_CHAR(text) is the text.
CREATE OR REPLACE FUNCTION oracle_to_char(s text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN s;

-- TO_CHAR(number, mask) for a mask that is not a literal (a literal one is
-- written for the server's to_char when the statement is rewritten).
CREATE OR REPLACE FUNCTION oracle_to_char(n numeric, mask text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF mask !~* '^(FM)?S?\$?[90,G]*([.D][90]*)?(MI)?$' OR mask !~ '[90]' THEN
    RAISE EXCEPTION 'ORA-01481: invalid number format model' USING ERRCODE = '22023';
  END IF;
  RETURN to_char(n, translate(upper(mask), 'GD', ',.'));
END $$;

-- TO_CHAR(date, mask) for a mask that is not a literal, or one that Oracle
-- refuses: a letter that is no element of a date mask.
CREATE OR REPLACE FUNCTION oracle_to_char(t timestamp, mask text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF regexp_replace(mask, '"[^"]*"', '', 'g') !~* ('^(SYYYY|SSSSS|MONTH|A\.M\.|P\.M\.|YYYY|RRRR|HH24|HH12|YYY|MON'
      '|DDD|DAY|YY|RR|MM|DD|DY|HH|MI|SS|AM|PM|WW|IW|FM|FX|Y|Q|D|J|[^A-Z"])*$') THEN
    RAISE EXCEPTION 'ORA-01821: date format not recognized' USING ERRCODE = '22007';
  END IF;
  RETURN to_char(t, mask);
END $$;

-- TO_CHAR(text, mask): the text read as the mask's kind, as Oracle does.
CREATE OR REPLACE FUNCTION oracle_to_char(s text, mask text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF mask ~* '^(FM)?S?\$?[90,G]*([.D][90]*)?(MI)?$' AND mask ~ '[90]' THEN
    RETURN oracle_to_char(s::numeric, mask);
  END IF;
  RETURN oracle_to_char(s::timestamp, mask);
END $$;

-- SUBSTR(s, start): start 1 is the first character, 0 counts as 1, a
-- negative start counts from the end; NULL past either end.
CREATE OR REPLACE FUNCTION oracle_substr(s text, start numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN NULLIF(CASE WHEN trunc(start) >= 0 THEN substr(s, greatest(trunc(start), 1)::integer)
                     WHEN -trunc(start) <= length(s) THEN right(s, (-trunc(start))::integer) END, '');

-- SUBSTR(s, start, length): a length below 1 gives NULL.
CREATE OR REPLACE FUNCTION oracle_substr(s text, start numeric, count numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN trunc(count) >= 1
              THEN NULLIF(left(oracle_substr(s, start), least(trunc(count), 2147483647)::integer), '') END;

CREATE OR REPLACE FUNCTION oracle_substr(n numeric, start numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN oracle_substr(oracle_to_char(n), start);

CREATE OR REPLACE FUNCTION oracle_substr(n numeric, start numeric, count numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN oracle_substr(oracle_to_char(n), start, count);

-- INSTR(s, sub): the position of the first sub, 0 when there is none.
CREATE OR REPLACE FUNCTION oracle_instr(s text, sub text) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN strpos(s, sub);

-- INSTR(s, sub, position [, occurrence]): the occurrence-th sub from the
-- position on, or backwards from the end for a negative position.
CREATE OR REPLACE FUNCTION oracle_instr(s text, sub text, from_position numeric, occurrence numeric DEFAULT 1)
  RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  at integer := trunc(from_position);
  wanted integer := trunc(occurrence);
  hit integer;
BEGIN
  IF at = 0 OR wanted < 1 THEN
    RETURN 0;
  END IF;
  IF at > 0 THEN
    LOOP
      hit := strpos(substr(s, at), sub);
      IF hit = 0 THEN
        RETURN 0;
      END IF;
      at := at + hit - 1;
      wanted := wanted - 1;
      IF wanted = 0 THEN
        RETURN at;
      END IF;
      at := at + 1;
    END LOOP;
  END IF;
  at := length(s) + at + 1;
  WHILE at >= 1 LOOP
    IF substr(s, at, length(sub)) = sub THEN
      wanted := wanted - 1;
      IF wanted = 0 THEN
        RETURN at;
      END IF;
    END IF;
    at := at - 1;
  END LOOP;
  RETURN 0;
END $$;

-- LENGTH: characters; a number counts the characters Oracle writes for it.
CREATE OR REPLACE FUNCTION oracle_length(s text) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN length(s);

CREATE OR REPLACE FUNCTION oracle_length(n numeric) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN length(oracle_to_char(n));

-- LPAD / RPAD(s, width [, pad]): padded to width characters or cut to its
-- first width; a width below 1 gives NULL.
CREATE OR REPLACE FUNCTION oracle_lpad(s text, width numeric, pad text DEFAULT ' ') RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN NULLIF(lpad(s, trunc(width)::integer, pad), '');

CREATE OR REPLACE FUNCTION oracle_lpad(n numeric, width numeric, pad text DEFAULT ' ') RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN oracle_lpad(oracle_to_char(n), width, pad);

CREATE OR REPLACE FUNCTION oracle_rpad(s text, width numeric, pad text DEFAULT ' ') RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN NULLIF(rpad(s, trunc(width)::integer, pad), '');

CREATE OR REPLACE FUNCTION oracle_rpad(n numeric, width numeric, pad text DEFAULT ' ') RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN oracle_rpad(oracle_to_char(n), width, pad);

-- REPLACE(s, search [, replacement]): a NULL search leaves s; a NULL or
-- missing replacement removes every search.
CREATE OR REPLACE FUNCTION oracle_replace(s text, search text, replacement text DEFAULT NULL) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN NULLIF(CASE WHEN search IS NULL THEN s ELSE replace(s, search, coalesce(replacement, '')) END, '');
)sql";
}

}  // namespace sqldb::postgres

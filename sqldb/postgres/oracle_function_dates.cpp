// Oracle's date functions on the server, where a date is a timestamp(0).
//
// TO_DATE reads by Oracle's masks and fails with Oracle's errors: the
// server's to_timestamp reads other masks (no RR, no defaults from the
// current month), takes a month 00 for January and stops reading early, so
// the reading is a function of its own. It is immutable given the moment
// that fields the mask lacks come from; TO_DATE passes that moment only for
// a mask without a full year and a month, so that a TO_DATE of literals is
// read once, when the statement is planned, and never per row.

#include "sqldb/postgres/oracle_functions.h"

namespace sqldb::postgres {

std::string_view OracleDateFunctionsSql() {
  return R"sql(
-- Reads `input` written by the Oracle date mask `mask`. Fields the mask does
-- not give take the year and month of `moment` (the server's clock when NULL)
-- and the first day, midnight. Reading is lenient as without Oracle's FX:
-- blanks before a number are skipped and punctuation matches punctuation.
CREATE OR REPLACE FUNCTION oracle_read_date(input text, mask text, moment timestamp) RETURNS timestamp
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  elements constant text[] := ARRAY['SYYYY', 'SSSSS', 'MONTH', 'A.M.', 'P.M.', 'YYYY', 'RRRR', 'HH24', 'HH12',
    'YYY', 'MON', 'DDD', 'DAY', 'YY', 'RR', 'MM', 'DD', 'DY', 'HH', 'MI', 'SS', 'AM', 'PM', 'WW', 'IW', 'FM', 'FX',
    'Y', 'Q', 'D', 'J'];
  months constant text[] := ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
    'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'];
  weekdays constant text[] := ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];
  meridians constant text[] := ARRAY['A.M.', 'AM', 'P.M.', 'PM'];
  clock timestamp := coalesce(moment, localtimestamp(0));
  upper_mask text := upper(mask);
  upper_input text := upper(input);
  m integer := 1;        -- where the mask is read
  i integer := 1;        -- where the input is read
  element text;
  literal text;
  close_at integer;
  digits text;
  n integer;
  name_index integer;
  y integer; mo integer; d integer; h integer; mi integer; s integer;
  day_of_year integer; julian integer; second_of_day integer;
  twelve_hour boolean := false;
  afternoon boolean := false;
  at_year integer;
  at_month integer;
  at_day integer := 1;
  at_hour integer := 0;
  first_day date;
BEGIN
  IF input IS NULL OR mask IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE m <= length(mask) LOOP
    element := NULL;
    literal := NULL;
    IF substr(mask, m, 1) = '"' THEN
      close_at := strpos(substr(mask, m + 1), '"');
      IF close_at = 0 THEN
        RAISE EXCEPTION 'ORA-01821: date format not recognized' USING ERRCODE = '22007';
      END IF;
      literal := substr(mask, m + 1, close_at - 1);
      m := m + close_at + 1;
    ELSE
      FOREACH element IN ARRAY elements LOOP
        EXIT WHEN substr(upper_mask, m, length(element)) = element;
      END LOOP;
      IF substr(upper_mask, m, length(element)) = element THEN
        m := m + length(element);
      ELSE
        element := NULL;
        literal := substr(mask, m, 1);
        IF literal ~ '[A-Za-z]' THEN
          RAISE EXCEPTION 'ORA-01821: date format not recognized' USING ERRCODE = '22007';
        END IF;
        m := m + 1;
      END IF;
    END IF;
    IF literal IS NOT NULL THEN
      -- A blank of the mask matches any run of blanks; punctuation matches
      -- any punctuation; anything else is passed over when it matches.
      FOR k IN 1 .. length(literal) LOOP
        IF substr(literal, k, 1) = ' ' THEN
          WHILE substr(input, i, 1) = ' ' LOOP
            i := i + 1;
          END LOOP;
        ELSIF i <= length(input) AND (substr(input, i, 1) = substr(literal, k, 1)
            OR (substr(input, i, 1) ~ '[[:punct:]]' AND substr(literal, k, 1) ~ '[[:punct:]]')) THEN
          i := i + 1;
        END IF;
      END LOOP;
      CONTINUE;
    END IF;
    -- FM and FX change nothing in reading; fields after the end of the
    -- input keep their defaults.
    CONTINUE WHEN element IN ('FM', 'FX') OR i > length(input);
    WHILE substr(input, i, 1) = ' ' LOOP
      i := i + 1;
    END LOOP;
    IF element IN ('MON', 'MONTH', 'DY', 'DAY', 'AM', 'PM', 'A.M.', 'P.M.') THEN
      name_index := NULL;
      IF element IN ('MON', 'MONTH') THEN
        FOR k IN 1 .. 24 LOOP
          literal := CASE WHEN k <= 12 THEN months[k] ELSE left(months[k - 12], 3) END;
          IF substr(upper_input, i, length(literal)) = literal THEN
            name_index := (k - 1) % 12 + 1;
            EXIT;
          END IF;
        END LOOP;
        IF name_index IS NULL THEN
          RAISE EXCEPTION 'ORA-01843: not a valid month' USING ERRCODE = '22008';
        END IF;
        mo := name_index;
      ELSIF element IN ('DY', 'DAY') THEN
        FOR k IN 1 .. 14 LOOP
          literal := CASE WHEN k <= 7 THEN weekdays[k] ELSE left(weekdays[k - 7], 3) END;
          IF substr(upper_input, i, length(literal)) = literal THEN
            name_index := k;
            EXIT;
          END IF;
        END LOOP;
        IF name_index IS NULL THEN
          RAISE EXCEPTION 'ORA-01846: not a valid day of the week' USING ERRCODE = '22007';
        END IF;
      ELSE
        FOR k IN 1 .. 4 LOOP
          literal := meridians[k];
          IF substr(upper_input, i, length(literal)) = literal THEN
            name_index := k;
            EXIT;
          END IF;
        END LOOP;
        IF name_index IS NULL THEN
          RAISE EXCEPTION 'ORA-01855: AM/A.M. or PM/P.M. required' USING ERRCODE = '22007';
        END IF;
        afternoon := name_index >= 3;
      END IF;
      i := i + length(literal);
      CONTINUE;
    END IF;
    digits := substring(substr(input, i, CASE element WHEN 'J' THEN 7 WHEN 'SSSSS' THEN 5
        WHEN 'SYYYY' THEN 4 WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'RR' THEN 4 WHEN 'YYY' THEN 3
        WHEN 'DDD' THEN 3 WHEN 'Y' THEN 1 WHEN 'Q' THEN 1 WHEN 'D' THEN 1 ELSE 2 END) FROM '^[0-9]+');
    IF digits IS NULL THEN
      RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected'
        USING ERRCODE = '22007';
    END IF;
    i := i + length(digits);
    n := digits::integer;
    CASE element
      WHEN 'SYYYY', 'YYYY', 'RRRR' THEN y := n;
      WHEN 'YYY' THEN y := extract(year FROM clock)::integer / 1000 * 1000 + n;
      WHEN 'YY' THEN y := extract(year FROM clock)::integer / 100 * 100 + n;
      WHEN 'Y' THEN y := extract(year FROM clock)::integer / 10 * 10 + n;
      WHEN 'RR' THEN
        y := n;
        IF n < 100 THEN
          at_year := extract(year FROM clock)::integer;
          y := at_year / 100 * 100 + n + CASE WHEN n < 50 AND at_year % 100 >= 50 THEN 100
                                           WHEN n >= 50 AND at_year % 100 < 50 THEN -100 ELSE 0 END;
        END IF;
      WHEN 'MM' THEN mo := n;
      WHEN 'DDD' THEN day_of_year := n;
      WHEN 'DD' THEN d := n;
      WHEN 'J' THEN julian := n;
      WHEN 'HH', 'HH12' THEN h := n; twelve_hour := true;
      WHEN 'HH24' THEN h := n;
      WHEN 'MI' THEN mi := n;
      WHEN 'SS' THEN s := n;
      WHEN 'SSSSS' THEN second_of_day := n;
      ELSE NULL;  -- Q, WW, IW and D are read and not used
    END CASE;
  END LOOP;
  WHILE substr(input, i, 1) = ' ' LOOP
    i := i + 1;
  END LOOP;
  IF i <= length(input) THEN
    RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string'
      USING ERRCODE = '22007';
  END IF;

  at_year := extract(year FROM clock);
  at_month := extract(month FROM clock);
  IF julian IS NOT NULL THEN
    first_day := ('J' || julian)::date;
    at_year := extract(year FROM first_day);
    at_month := extract(month FROM first_day);
    at_day := extract(day FROM first_day);
  END IF;
  IF y IS NOT NULL THEN
    IF y = 0 OR y > 9999 THEN
      RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0' USING ERRCODE = '22008';
    END IF;
    at_year := y;
  END IF;
  IF day_of_year IS NOT NULL THEN
    first_day := make_date(at_year, 1, 1);
    IF day_of_year < 1 OR day_of_year > (first_day + interval '1 year')::date - first_day THEN
      RAISE EXCEPTION 'ORA-01848: day of year must be between 1 and 365 (366 for leap year)' USING ERRCODE = '22008';
    END IF;
    first_day := first_day + (day_of_year - 1);
    at_month := extract(month FROM first_day);
    at_day := extract(day FROM first_day);
  END IF;
  IF mo IS NOT NULL THEN
    IF mo < 1 OR mo > 12 THEN
      RAISE EXCEPTION 'ORA-01843: not a valid month' USING ERRCODE = '22008';
    END IF;
    at_month := mo;
  END IF;
  IF d IS NOT NULL THEN
    first_day := make_date(at_year, at_month, 1);
    IF d < 1 OR d > (first_day + interval '1 month')::date - first_day THEN
      RAISE EXCEPTION 'ORA-01847: day of month must be between 1 and last day of month' USING ERRCODE = '22008';
    END IF;
    at_day := d;
  END IF;
  IF second_of_day IS NOT NULL THEN
    IF second_of_day > 86399 THEN
      RAISE EXCEPTION 'ORA-01853: seconds in day must be between 0 and 86399' USING ERRCODE = '22008';
    END IF;
    at_hour := second_of_day / 3600;
    mi := coalesce(mi, second_of_day / 60 % 60);
    s := coalesce(s, second_of_day % 60);
  END IF;
  IF h IS NOT NULL THEN
    IF twelve_hour AND (h < 1 OR h > 12) THEN
      RAISE EXCEPTION 'ORA-01849: hour must be between 1 and 12' USING ERRCODE = '22008';
    ELSIF NOT twelve_hour AND h > 23 THEN
      RAISE EXCEPTION 'ORA-01850: hour must be between 0 and 23' USING ERRCODE = '22008';
    END IF;
    at_hour := CASE WHEN twelve_hour THEN h % 12 + CASE WHEN afternoon THEN 12 ELSE 0 END ELSE h END;
  END IF;
  IF mi > 59 THEN
    RAISE EXCEPTION 'ORA-01851: minutes must be between 0 and 59' USING ERRCODE = '22008';
  END IF;
  IF s > 59 THEN
    RAISE EXCEPTION 'ORA-01852: seconds must be between 0 and 59' USING ERRCODE = '22008';
  END IF;
  RETURN make_timestamp(at_year, at_month, at_day, at_hour, coalesce(mi, 0), coalesce(s, 0));
END $$;

-- TO_DATE(text, mask). The moment for the fields a mask lacks is the
-- sysdate of the session: its fixed test moment, else the server's clock.
CREATE OR REPLACE FUNCTION oracle_to_date(input text, mask text) RETURNS timestamp
  LANGUAGE sql STABLE PARALLEL SAFE
  RETURN oracle_read_date(input, mask,
    CASE WHEN NOT (mask ~* '(YYYY|RRRR|J)' AND mask ~* '(MM|MON|DDD|J)')
         THEN coalesce(nullif(current_setting('sqldb.server_time', true), '')::timestamp, localtimestamp(0)) END);

-- TO_DATE(text) reads the dialect's default date mask.
CREATE OR REPLACE FUNCTION oracle_to_date(input text) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN oracle_read_date(input, 'YYYY-MM-DD HH24:MI:SS', NULL);

-- TO_DATE of a date is the date.
CREATE OR REPLACE FUNCTION oracle_to_date(t timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN t;

CREATE OR REPLACE FUNCTION oracle_to_date(t timestamp, mask text) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN t;

-- True for the last day of its month.
CREATE OR REPLACE FUNCTION oracle_is_last_day(t timestamp) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN date_trunc('day', t) = date_trunc('month', t) + interval '1 month' - interval '1 day';

-- LAST_DAY(date): the last day of its month, at the same time of day.
CREATE OR REPLACE FUNCTION oracle_last_day(t timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN date_trunc('month', t) + interval '1 month' - interval '1 day' + (t - date_trunc('day', t));

-- ADD_MONTHS(date, n): the same day n months later; the last day of a month
-- stays the last day, and a day the target month lacks becomes its last.
CREATE OR REPLACE FUNCTION oracle_add_months(t timestamp, n numeric) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN oracle_is_last_day(t) THEN oracle_last_day(t + make_interval(months => trunc(n)::integer))
              ELSE t + make_interval(months => trunc(n)::integer) END;

-- MONTHS_BETWEEN(a, b): whole months when both fall on the same day or on
-- the last days of their months, else with the rest in 31sts of a month.
CREATE OR REPLACE FUNCTION oracle_months_between(a timestamp, b timestamp) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
    + CASE WHEN extract(day FROM a) = extract(day FROM b) OR (oracle_is_last_day(a) AND oracle_is_last_day(b)) THEN 0
           ELSE ((extract(day FROM a) - extract(day FROM b)) * 86400
                 + extract(epoch FROM a::time) - extract(epoch FROM b::time)) / (31 * 86400) END;

)sql";
}

}  // namespace sqldb::postgres

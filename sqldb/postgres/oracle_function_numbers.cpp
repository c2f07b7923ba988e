// Oracle's MOD, TRUNC and ROUND on the server. The server's numeric is
// decimal as Oracle's NUMBER, so its trunc and round already cut and round
// half away from zero as Oracle does (1.005 rounds to 1.01); these add what
// it lacks: MOD by zero, places given as any number, and dates cut or
// rounded to a unit named by an Oracle format element.

#include "sqldb/postgres/oracle_functions.h"

namespace sqldb::postgres {

// The order of the statements counts: a function written with RETURN is parsed when it is created,
// so oracle_date_unit must stand above the date forms of oracle_trunc and oracle_round that call
// it, and oracle_round(timestamp, text) above the form that passes it 'DD'. The raw string lets
// quotes and $$ stand unescaped, and the view points at a literal, so it stays valid after the
// return.
std::string_view OracleNumberFunctionsSql() {
  // Places lose their fraction before the cast, which would round by itself: 2.7 cuts at 2 places,
  // not 3. A NULL divisor makes b = 0 unknown, so oracle_mod falls to mod, which gives NULL.
  // oracle_date_unit is STRICT: a NULL unit gives NULL instead of reaching the ELSE that raises.
  // In the date rounding, first is the start of the unit and first + length the next start:
  // 2024-03-05 12:00 by 'DD' is 12 hours from both, so >= picks 2024-03-06 00:00. A quarter is
  // written as 3 months because interval input takes no quarter.
  return R"sql(
-- MOD(a, b): a - b * TRUNC(a / b); MOD(a, 0) is a.
CREATE OR REPLACE FUNCTION oracle_mod(a numeric, b numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN b = 0 THEN a ELSE mod(a, b) END;

CREATE OR REPLACE FUNCTION oracle_trunc(n numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN trunc(n);

CREATE OR REPLACE FUNCTION oracle_trunc(n numeric, places numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN trunc(n, trunc(places)::integer);

-- A text, or a NULL or host variable of no stated type, is read as a number.
CREATE OR REPLACE FUNCTION oracle_trunc(s text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN trunc(s::numeric);

CREATE OR REPLACE FUNCTION oracle_round(s text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN round(s::numeric);

CREATE OR REPLACE FUNCTION oracle_round(n numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN round(n);

CREATE OR REPLACE FUNCTION oracle_round(n numeric, places numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN round(n, trunc(places)::integer);

-- The server's date_trunc unit for an Oracle unit ('YYYY', 'Q', 'MM', 'IW',
-- 'DD', 'HH24', 'MI' and their other spellings); ORA-01821 for any other.
-- Immutable, so that a literal unit is looked up once, when the statement
-- is planned.
CREATE OR REPLACE FUNCTION oracle_date_unit(unit text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  CASE upper(unit)
    WHEN 'YYYY', 'YYY', 'YY', 'Y', 'YEAR', 'SYYYY', 'RRRR', 'RR' THEN RETURN 'year';
    WHEN 'Q' THEN RETURN 'quarter';
    WHEN 'MM', 'MON', 'MONTH', 'RM' THEN RETURN 'month';
    WHEN 'IW' THEN RETURN 'week';
    WHEN 'DD', 'DDD', 'J' THEN RETURN 'day';
    WHEN 'HH', 'HH12', 'HH24' THEN RETURN 'hour';
    WHEN 'MI' THEN RETURN 'minute';
    ELSE RAISE EXCEPTION 'ORA-01821: date format not recognized' USING ERRCODE = '22007';
  END CASE;
END $$;

-- TRUNC(date [, unit]): the start of the day, or of the unit, that holds it.
CREATE OR REPLACE FUNCTION oracle_trunc(t timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN date_trunc('day', t);

CREATE OR REPLACE FUNCTION oracle_trunc(t timestamp, unit text) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN date_trunc(oracle_date_unit(unit), t);

-- ROUND(date, unit): the nearer start of the unit, the later one at half.
CREATE OR REPLACE FUNCTION oracle_round(t timestamp, unit text) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN (SELECT CASE WHEN t - first >= first + length - t THEN first + length ELSE first END
            FROM (SELECT date_trunc(u, t) AS first,
                         CASE u WHEN 'quarter' THEN interval '3 months' ELSE ('1 ' || u)::interval END AS length
                    FROM (SELECT oracle_date_unit(unit) AS u) AS named) AS unit_start);

CREATE OR REPLACE FUNCTION oracle_round(t timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN oracle_round(t, 'DD');
)sql";
}

}  // namespace sqldb::postgres

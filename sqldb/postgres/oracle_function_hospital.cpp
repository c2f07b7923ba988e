// The hospital database's own functions on the server, under their own
// names, as the hospital's other programs call them too. PL/pgSQL: its
// queries are planned once per session, and the tables are looked up when a
// function is called, so the functions may be created before the tables.
// Both answer a text; the statement's rewrite reads the items that are
// numbers ('nj', 'BZF') back as numbers.

#include "sqldb/postgres/oracle_functions.h"

namespace sqldb::postgres {

std::string_view HospitalFunctionsSql() {
  return R"sql(
-- uf_get_hlryjbxx(item, staff number, date): an attribute of a staff member
-- as it stood on the date: the row of hl_hlrybdjl with the latest bdrq not
-- after the date, else hl_hlryjbxx. Items 'ksdm', 'hsjb', 'xzzw', 'jszc',
-- 'ksmc' (the ksdmb name of that department) and 'nj' (hl_hlryjbxx.nj); an
-- unknown member or item gives NULL.
CREATE OR REPLACE FUNCTION uf_get_hlryjbxx(item text, staff text, on_date timestamp) RETURNS text
  LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  wanted text := upper(item);
  held record;
BEGIN
  IF wanted IS NULL OR staff IS NULL THEN
    RETURN NULL;
  END IF;
  IF wanted = 'NJ' THEN
    RETURN (SELECT nj FROM hl_hlryjbxx WHERE id = staff LIMIT 1);
  END IF;
  IF wanted NOT IN ('KSDM', 'HSJB', 'XZZW', 'JSZC', 'KSMC') THEN
    RETURN NULL;
  END IF;
  SELECT ksdm, hsjb, xzzw, jszc INTO held FROM hl_hlrybdjl
   WHERE id = staff AND bdrq <= on_date ORDER BY bdrq DESC LIMIT 1;
  IF NOT FOUND THEN
    SELECT ksdm, hsjb, xzzw, jszc INTO held FROM hl_hlryjbxx WHERE id = staff LIMIT 1;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
  END IF;
  CASE wanted
    WHEN 'KSDM' THEN RETURN held.ksdm;
    WHEN 'HSJB' THEN RETURN held.hsjb;
    WHEN 'XZZW' THEN RETURN held.xzzw;
    WHEN 'JSZC' THEN RETURN held.jszc;
    ELSE RETURN (SELECT ksmc FROM ksdmb WHERE ksdm = held.ksdm LIMIT 1);
  END CASE;
END $$;

-- uf_get_hlzljcmbmx(item, template number, group letter): 'PJXM' (the
-- evaluation item), 'PJYS' (its elements) or 'BZF' (its points) of the
-- template's item row of the group, the letters a to j standing for the item
-- numbers pxxh 1 to 10.
CREATE OR REPLACE FUNCTION uf_get_hlzljcmbmx(item text, template numeric, letter text) RETURNS text
  LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  wanted text := upper(item);
  group_number integer := strpos('abcdefghij', lower(letter));
  row_of_group record;
BEGIN
  IF template IS NULL OR letter IS NULL OR wanted IS NULL OR wanted NOT IN ('PJXM', 'PJYS', 'BZF')
     OR length(letter) <> 1 OR group_number = 0 THEN
    RETURN NULL;
  END IF;
  SELECT pjxm, pjys, bzf INTO row_of_group FROM hl_hlzlpj_hlzljcmbmx
   WHERE jlxh = template AND pxxh = group_number LIMIT 1;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  CASE wanted
    WHEN 'PJXM' THEN RETURN row_of_group.pjxm;
    WHEN 'PJYS' THEN RETURN row_of_group.pjys;
    ELSE RETURN row_of_group.bzf;
  END CASE;
END $$;
)sql";
}

}  // namespace sqldb::postgres

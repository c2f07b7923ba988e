-- Tables of the database log-on library (kelvaro).

-- The credential store: the database password kept under a two-part key.
-- All three texts are the library's triple-DES hex texts, stored trimmed;
-- a row is found by the pair (a001, a002), and the library keeps at most one
-- row per pair by deleting the pair's rows before it inserts.
CREATE TABLE security020223 (
  a001 VARCHAR2(400),
  a002 VARCHAR2(400),
  a003 VARCHAR2(400),
  a004 DATE
);

-- The staff log-in table of the host's staff records: a staff number and
-- the MD5 digest of that staff member's password as 32 lowercase hex digits.
CREATE TABLE gyzd_rsgl_zgda_dlkl (
  zggh VARCHAR2(20),
  dlkl VARCHAR2(32)
);

-- The accounts that may log on to this database file, each with its
-- password in a salted one-way form ("$6$rounds=...$salt$hash" and the
-- other "$id$" forms of the C library's password hashing). The library's
-- CONNECT checks its user name and password here.
CREATE TABLE logon_account (
  user_name VARCHAR2(128) NOT NULL PRIMARY KEY,
  password_verifier VARCHAR2(256) NOT NULL
);

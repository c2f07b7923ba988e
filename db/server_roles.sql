-- The roles and rights of a hospital database on a PostgreSQL server, made
-- once by the server's administrator (a superuser, such as postgres), before
-- the program's first run:
--
--   psql -X -d postgres -f db/server_roles.sql
--        [-v database=hospital] [-v owner=kestrova_owner] [-v workstation=kestrova] [-v logon=kelvaro]
--
-- It makes, where they are not there yet:
--   owner        the role that owns the database and makes the schema and the
--                dialect's functions: the program's first run logs on as it
--   workstation  the role the workstations log on as: the rows of the
--                hospital's tables and its sequences, nothing else (no
--                CREATE, no TEMP, no role rights)
--   logon        the log-on library's role (give -v logon= "" to leave it
--                out): the program's first run grants it the two tables its
--                statements read and write; no TEMP
--   database     owned by the owner, which every other role of the cluster
--                may no longer reach
-- The roles log on with passwords that the administrator gives them
-- afterwards (\password in psql); none of them may create roles or
-- databases. Running it again changes nothing that is right already, and
-- grants the workstation role the tables and sequences made since.
\set ON_ERROR_STOP on
\if :{?database}
\else
  \set database hospital
\endif
\if :{?owner}
\else
  \set owner kestrova_owner
\endif
\if :{?workstation}
\else
  \set workstation kestrova
\endif
\if :{?logon}
\else
  \set logon kelvaro
\endif

-- The roles, each one that may log on and nothing more.
SELECT format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION', name)
  FROM unnest(ARRAY[:'owner', :'workstation', :'logon']) AS name
 WHERE name <> '' AND NOT EXISTS (SELECT FROM pg_roles WHERE rolname = name)
\gexec

SELECT format('CREATE DATABASE %I OWNER %I ENCODING ''UTF8'' TEMPLATE template0', :'database', :'owner')
 WHERE NOT EXISTS (SELECT FROM pg_database WHERE datname = :'database')
\gexec

-- No role but these reaches the database, and none of them may make
-- temporary tables there but its owner.
REVOKE ALL ON DATABASE :"database" FROM PUBLIC;
GRANT CONNECT ON DATABASE :"database" TO :"workstation";
SELECT format('GRANT CONNECT ON DATABASE %I TO %I', :'database', :'logon') WHERE :'logon' <> ''
\gexec

\connect :"database"
-- The schema: its owner makes in it, the others only reach what they are
-- granted.
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO :"workstation";
SELECT format('GRANT USAGE ON SCHEMA public TO %I', :'logon') WHERE :'logon' <> ''
\gexec

-- The rows of every table and view the owner makes, and its sequences'
-- numbers. The log-on library's tables are taken from the workstation role
-- again by the first run, which grants them to the library's role alone.
ALTER DEFAULT PRIVILEGES FOR ROLE :"owner" IN SCHEMA public
  GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO :"workstation";
ALTER DEFAULT PRIVILEGES FOR ROLE :"owner" IN SCHEMA public
  GRANT USAGE, SELECT ON SEQUENCES TO :"workstation";

-- What was made before this script ran.
SELECT format('GRANT SELECT, INSERT, UPDATE, DELETE ON TABLE public.%I TO %I', c.relname, :'workstation')
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'p')
   AND c.relname NOT IN ('gyzd_rsgl_zgda_dlkl', 'security020223', 'logon_account')
\gexec
SELECT format('GRANT USAGE, SELECT ON SEQUENCE public.%I TO %I', c.relname, :'workstation')
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname = 'public' AND c.relkind = 'S'
\gexec

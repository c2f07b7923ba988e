#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster of its own:
#
#   scripts/with_test_server.sh CMD [ARG...]
#
# The cluster lives in a new temporary folder and listens only on a unix
# socket in that folder (no TCP port, so nothing else on the machine can
# clash with it or reach it), with trust log-on for its superuser and a
# password log-on, checked by the server, for every other role. While
# CMD runs, KESTROVA_TEST_SERVER holds the connection URI of the cluster's
# "postgres" database, on which the tests create and drop databases of
# their own; KESTROVA_TEST_WORKSTATION names the role that workstations log
# on as (db/server_roles.sql gives it the rows of a test's database), whose
# random password libpq finds in the password file PGPASSFILE; and
# KESTROVA_TEST_PSQL is the server's psql, which runs that script. The cluster is stopped and its folder removed when CMD ends,
# however it ends; the status is CMD's, or 1 when the cluster did not start.
#
# Run as root, the cluster runs as the system account "postgres" (the server
# refuses to run as root); run as any other user, it runs as that user.
# Needs the server package (scripts/setup.sh installs it).
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARG...]" >&2
  exit 2
fi

# The newest installed server's programs.
bindir=""
for candidate in /usr/lib/postgresql/*/bin; do
  [ -x "$candidate/pg_ctl" ] && [ -x "$candidate/initdb" ] && bindir="$candidate"
done
if [ -z "$bindir" ]; then
  echo "with_test_server: no PostgreSQL server installed (run scripts/setup.sh)" >&2
  exit 1
fi

# Under /tmp rather than $TMPDIR: a unix socket's path must stay short.
folder="$(mktemp -d /tmp/kestrova-pg.XXXXXX)"
data="$folder/data"
log="$folder/server.log"  # written by the server's owner
port=5432  # only names the socket file in $folder

# Runs a server program as the cluster's owner.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd / && runuser -u postgres -- "$@")
  else
    (cd / && "$@")
  fi
}

if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$folder"
  superuser=postgres
else
  superuser="$(id -un)"
fi

# Stops the cluster at once (its data is thrown away) and removes its folder.
stop_cluster() {
  if [ -f "$data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 ||
      echo "with_test_server: the cluster in $folder did not stop" >&2
  fi
  rm -rf "$folder"
}
trap stop_cluster EXIT
# A signal ends the script and then the cluster (the EXIT trap).
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

if ! made="$(as_owner "$bindir/initdb" -D "$data" -U "$superuser" --auth=trust --encoding=UTF8 \
    --locale=C --no-sync 2>&1)"; then
  echo "with_test_server: initdb failed:" >&2
  echo "$made" >&2
  exit 1
fi

# The superuser logs on without a password; every other role with its
# password, checked by the server, as on a hospital's server.
cat >"$data/pg_hba.conf" <<EOF
local all $superuser trust
local all all scram-sha-256
EOF

# Enough sessions for every test program of a parallel test run, each with
# a few sessions of its own, and for the load test's twenty programs at
# once; durability is of no use for a cluster that is thrown away.
cat >>"$data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$folder'
port = $port
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
EOF

if ! as_owner "$bindir/pg_ctl" -D "$data" -l "$log" -w -t 60 start >/dev/null; then
  echo "with_test_server: the cluster did not start:" >&2
  cat "$log" >&2
  exit 1
fi

export KESTROVA_TEST_SERVER="postgresql:///postgres?host=$folder&port=$port&user=$superuser"

# The workstations' role, made once for the whole run; each test's database
# grants it its rows. Its password is the run's own, kept in a password
# file of the run that only its owner reads.
workstation=kestrova_workstation
password="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
(umask 077 && printf '*:*:*:%s:%s\n' "$workstation" "$password" >"$folder/pgpass")
# The statement comes on psql's standard input, so that the password is in
# no program's arguments.
if ! made="$(printf "CREATE ROLE %s LOGIN PASSWORD '%s';\n" "$workstation" "$password" |
    "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -d "$KESTROVA_TEST_SERVER" -f - 2>&1)"; then
  echo "with_test_server: the workstations' role could not be made:" >&2
  echo "$made" >&2
  exit 1
fi
export KESTROVA_TEST_WORKSTATION="$workstation" PGPASSFILE="$folder/pgpass" KESTROVA_TEST_PSQL="$bindir/psql"
. "$(dirname "${BASH_SOURCE[0]}")/run_in_front.sh"
run_in_front "$@"

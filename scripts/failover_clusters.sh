#!/usr/bin/env bash
# A primary PostgreSQL cluster and its streaming standby, for the fail-over
# test of the server run:
#
#   scripts/failover_clusters.sh start            makes both, prints their folder
#   scripts/failover_clusters.sh stop-primary DIR stops the primary at once
#   scripts/failover_clusters.sh promote DIR      makes the standby the primary
#   scripts/failover_clusters.sh remove DIR       stops both and removes DIR
#
# The clusters live in a new temporary folder DIR, each listening only on a
# unix socket of its own (DIR/primary and DIR/standby, port 5432), with trust
# log-on for the superuser and a password log-on, checked by the server, for
# every other role, as scripts/with_test_server.sh makes its cluster. The
# primary has the database "hospital" and commits only what the standby has
# flushed too (synchronous replication), so that every commit it answered is
# on the standby when the standby takes over. Run as root, the clusters run
# as the system account "postgres". Needs the server package.
set -euo pipefail

bindir=""
for candidate in /usr/lib/postgresql/*/bin; do
  [ -x "$candidate/pg_ctl" ] && [ -x "$candidate/initdb" ] && bindir="$candidate"
done
if [ -z "$bindir" ]; then
  echo "failover_clusters: no PostgreSQL server installed (run scripts/setup.sh)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd / && runuser -u postgres -- "$@")
  else
    (cd / && "$@")
  fi
}

if [ "$(id -u)" -eq 0 ]; then superuser=postgres; else superuser="$(id -un)"; fi
port=5432

# Stops the cluster in $1 at once when it runs.
stop() {
  if [ -f "$1/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$1" -m immediate -w stop >/dev/null 2>&1 || true
  fi
}

start() {
  # Under /tmp rather than $TMPDIR: a unix socket's path must stay short.
  local folder
  folder="$(mktemp -d /tmp/kestrova-fo.XXXXXX)"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$folder"
  as_owner mkdir "$folder/primary" "$folder/standby"
  if ! made="$(as_owner "$bindir/initdb" -D "$folder/primary/data" -U "$superuser" --auth=trust \
      --encoding=UTF8 --locale=C --no-sync 2>&1)"; then
    echo "failover_clusters: initdb failed:" >&2
    echo "$made" >&2
    rm -rf "$folder"
    exit 1
  fi
  as_owner tee "$folder/primary/data/pg_hba.conf" >/dev/null <<HBA
local all $superuser trust
local replication $superuser trust
local all all scram-sha-256
HBA
  as_owner tee -a "$folder/primary/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$folder/primary'
port = $port
max_connections = 100
fsync = off
full_page_writes = off
wal_level = replica
synchronous_standby_names = '*'
synchronous_commit = on
CONF
  if ! as_owner "$bindir/pg_ctl" -D "$folder/primary/data" -l "$folder/primary/server.log" -w -t 60 start \
      >/dev/null; then
    echo "failover_clusters: the primary did not start:" >&2
    cat "$folder/primary/server.log" >&2
    rm -rf "$folder"
    exit 1
  fi
  # The standby: a copy of the primary that follows it (-R writes its
  # standby.signal and primary_conninfo), with a socket of its own. It asks
  # no standby of its own to confirm its commits once it is the primary.
  if ! as_owner "$bindir/pg_basebackup" -D "$folder/standby/data" -h "$folder/primary" -p "$port" \
      -U "$superuser" -R -X stream -c fast --no-sync >/dev/null 2>&1; then
    echo "failover_clusters: pg_basebackup failed" >&2
    stop "$folder/primary/data"
    rm -rf "$folder"
    exit 1
  fi
  as_owner tee -a "$folder/standby/data/postgresql.conf" >/dev/null <<CONF
unix_socket_directories = '$folder/standby'
synchronous_standby_names = ''
CONF
  if ! as_owner "$bindir/pg_ctl" -D "$folder/standby/data" -l "$folder/standby/server.log" -w -t 60 start \
      >/dev/null; then
    echo "failover_clusters: the standby did not start:" >&2
    cat "$folder/standby/server.log" >&2
    stop "$folder/primary/data"
    rm -rf "$folder"
    exit 1
  fi
  as_owner "$bindir/psql" -X -q -h "$folder/primary" -p "$port" -U "$superuser" -d postgres \
    -c "CREATE DATABASE hospital TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'" >/dev/null
  echo "$folder"
}

command="${1:-}"
case "$command" in
  start) start ;;
  stop-primary) stop "$2/primary/data" ;;
  promote) as_owner "$bindir/pg_ctl" -D "$2/standby/data" -w -t 60 promote >/dev/null ;;
  remove)
    case "$2" in /tmp/kestrova-fo.*) ;; *) echo "failover_clusters: not a folder of this script: $2" >&2; exit 2 ;; esac
    stop "$2/primary/data"
    stop "$2/standby/data"
    rm -rf "$2"
    ;;
  *)
    echo "usage: $0 start | stop-primary DIR | promote DIR | remove DIR" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# The practice server shared by the runs of scripts/play (tools/practice_join.sh): the first run
# starts it, a second run joins the same ports, the server outlives the first run, ends once the
# last run is gone (also a killed one), and the next run starts a new one.
#
#   bash tests/scripts/practice_join_test.sh TOOL_PRACTICE_SERVER
set -euo pipefail
tool="$1"
root="$(cd "$(dirname "$0")/../.." && pwd -P)"
work="$(mktemp -d)"
runs=()
cleanup() {
  for pid in "${runs[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  [ -s "$work/p/game" ] && kill "$(cut -d' ' -f3 "$work/p/game")" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export QEL_PRACTICE_DIR="$work/p"
fail() {
  echo "FAILED: $*" >&2
  [ -f "$work/p/game.log" ] && cat "$work/p/game.log" >&2
  exit 1
}
# A run as scripts/play makes it: joins, writes "GAME_PORT STARTED PID" into NAME and stays until
# NAME.stop appears.
run() {
  bash -c 'set -euo pipefail
    source "$1/tools/practice_join.sh"
    practice_folder
    practice_join "$2"
    echo "$game_port $practice_started $practice_pid" >"$3.part" && mv "$3.part" "$3"
    while [ ! -e "$3.stop" ]; do sleep 0.05; done
    practice_leave' run "$root" "$tool" "$work/$1" &
  runs+=($!)
  for _ in $(seq 200); do [ -s "$work/$1" ] && return 0; sleep 0.05; done
  fail "run $1 did not join"
}
gone_within() {
  for _ in $(seq "$(($2 * 20))"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  return 1
}

run a
read -r port_a started_a server <"$work/a"
[ "$started_a" = 1 ] || fail "the first run did not start the server"
[ "$(stat -c %a "$work/p")" = 700 ] || fail "the folder is not private"
run b
read -r port_b started_b server_b <"$work/b"
[ "$started_b" = 0 ] && [ "$port_b" = "$port_a" ] && [ "$server_b" = "$server" ] || fail "the second run did not join the first's server"
# The status service answers on the joined server.
read -r _ status _ <"$work/p/game"
exec 3<>"/dev/tcp/127.0.0.1/$status" || fail "no status service on port $status"
exec 3>&-

# The first run ends; the second still plays.
touch "$work/a.stop"
wait "${runs[0]}"
sleep 1.5
kill -0 "$server" 2>/dev/null || fail "the server ended while a run was left"
# The second run is killed without leaving: the server notices and ends, taking its port file.
kill -9 "${runs[1]}"
wait "${runs[1]}" 2>/dev/null || true
gone_within "$server" 5 || fail "the server outlived the last run"
[ ! -e "$work/p/game" ] || fail "the port file stayed"
grep -q "^\[info\] practice server: game port $port_a" "$work/p/game.log" || fail "the log lacks the flagged start line"

# The next run starts a new server, which ends when that run leaves.
run c
read -r _ started_c server_c <"$work/c"
[ "$started_c" = 1 ] && [ "$server_c" != "$server" ] || fail "the next run did not start a new server"
touch "$work/c.stop"
wait "${runs[2]}"
gone_within "$server_c" 5 || fail "the new server outlived its run"
echo "practice_join: ok"

# Sourced by scripts/play: this user's one practice game server on this machine, shared by every
# run. The first run starts it; a later run, from any terminal, joins it, so that the players of
# all runs meet in one practice world. The server ends by itself half a second after the last run
# has ended (each run is registered by its process: tools/support/practice_runs.h), whether that
# run ended normally, by Ctrl+C or was killed.
#
# The folder: /tmp/qel-practice-UID (QEL_PRACTICE_DIR in place of it), mode 0700, refused when it
# is a link or belongs to another user. In it: "lock" (flock), "runs/PID" per run, "game" (the
# running server's "GAME_PORT STATUS_PORT PID") and "game.log" (what the server prints; the last
# server's in "game.log.old").

# Sets practice_dir to the folder, made when missing and checked.
practice_folder() {
  local uid
  uid="$(id -u)"
  practice_dir="${QEL_PRACTICE_DIR:-/tmp/qel-practice-$uid}"
  mkdir -m 700 "$practice_dir" 2>/dev/null || true
  if [ -L "$practice_dir" ] || [ ! -d "$practice_dir" ] || [ "$(stat -c %u "$practice_dir")" != "$uid" ]; then
    echo "play: $practice_dir is not a folder of this user; remove it and try again" >&2
    return 1
  fi
  [ "$(stat -c %a "$practice_dir")" = 700 ] || chmod 700 "$practice_dir"
  mkdir -p "$practice_dir/runs"
}

# Whether the port file names a practice server that still runs.
practice_alive() {
  local game status pid comm
  [ -s "$1" ] || return 1
  read -r game status pid <"$1" || return 1
  [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null || return 1
  read -r comm <"/proc/$pid/comm" 2>/dev/null || return 1
  [[ "$comm" == tool_practice* ]]
}

# practice_join SERVER_PROGRAM [OPTIONS...]: registers this run (the script's process, $$) and
# joins the running practice server, or starts one with the options. Sets game_port, status_port,
# practice_pid, practice_started (1 when this run started it) and practice_log_from (the byte of
# the server's log where this run's part begins).
practice_join() {
  local program="$1"
  shift
  local options=("$@") lock stat fields
  local port_file="$practice_dir/game" log="$practice_dir/game.log"
  exec {lock}>>"$practice_dir/lock"
  flock "$lock"
  read -r stat </proc/$$/stat
  fields=(${stat##*) })  # after the command name: field 3 (state) onward; field 22 is the start time
  echo "${fields[19]}" >"$practice_dir/runs/$$"
  practice_started=0
  practice_log_from=0
  if practice_alive "$port_file"; then
    practice_log_from="$(stat -c %s "$log" 2>/dev/null || echo 0)"
  else
    rm -f "$port_file"
    [ -f "$log" ] && mv -f "$log" "$log.old"
    # In a session of its own, so that Ctrl+C in this terminal leaves it to the other runs; the
    # lock stays with this shell.
    setsid "$program" "${options[@]}" --runs "$practice_dir" "$port_file" </dev/null >>"$log" 2>&1 {lock}>&- &
    local child=$!
    practice_started=1
    for _ in $(seq 100); do
      [ -s "$port_file" ] && break
      kill -0 "$child" 2>/dev/null || break
      sleep 0.1
    done
  fi
  if ! practice_alive "$port_file"; then
    exec {lock}>&-
    echo "play: the practice server did not start (its log: $log)" >&2
    [ -f "$log" ] && tail -n 5 "$log" >&2
    return 1
  fi
  read -r game_port status_port practice_pid <"$port_file"
  exec {lock}>&-
}

# Takes this run's registration away; the server ends soon after when it was the last run.
practice_leave() {
  rm -f "$practice_dir/runs/$$"
}

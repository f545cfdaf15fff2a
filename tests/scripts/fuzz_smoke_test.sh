#!/usr/bin/env bash
# Every fuzz target of the test build runs briefly: first over each of its seeds, then over at
# least QEL_FUZZ_SMOKE_MUTATIONS (default 100) inputs made by libFuzzer's mutations. A count, not a
# time: a target whose world takes longer to make than a time limit would get no mutation at all,
# and a fast one would spend seconds of a short CI run on what the fuzz build does.
# A target that stops on a sanitizer report, a crash, a leak or a timeout fails the entry, with the
# end of its log; a client target that runs its first seed differently after another fails it too.
#
#   bash tests/scripts/fuzz_smoke_test.sh SEEDS_FOLDER FUZZ_PROGRAM...
set -euo pipefail
seeds="$1"
shift
mutations="${QEL_FUZZ_SMOKE_MUTATIONS:-100}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
for program in "$@"; do
  name="$(basename "$program")"
  target="${name#fuzz_}"
  # New inputs go to a corpus of this run; the seeds of the checkout are only read.
  mkdir -p "$work/$target/corpus"
  from=("$work/$target/corpus")
  [ -d "$seeds/$target" ] && from+=("$seeds/$target")
  start=$SECONDS
  # libFuzzer counts the seeds among its runs: an empty input first, then each seed, once more when
  # it seemed to leak. Mutation starts after the last seed.
  seedCount=0
  [ -d "$seeds/$target" ] && seedCount="$(find "$seeds/$target" -maxdepth 1 -type f | wc -l)"
  runs=$((1 + 2 * seedCount + mutations))
  # A single input of the test build (unoptimised) may take seconds; the fuzz build's tighter
  # limits are scripts/fuzz's.
  if ! (cd "$work/$target" && "$program" "${from[@]}" -runs="$runs" -timeout=60 -rss_limit_mb=4096 \
        -artifact_prefix="$work/$target/" -print_final_stats=1) >"$work/$target.log" 2>&1; then
    echo "FAILED: $target" >&2
    tail -n 60 "$work/$target.log" >&2
    failed=1
    continue
  fi
  # A client target that prints a digest of each input must run its first seed the same way after
  # another seed has run as it did first: two seeds, then the first again.
  case "$target" in server_messages | ui_input | world_messages | map_entry)
    mapfile -t pair < <(find "$seeds/$target" -maxdepth 1 -type f | sort | head -n 2)
    if [ "${#pair[@]}" -eq 2 ]; then
      # The last digest printed for each input run (libFuzzer may run an input twice).
      digests="$(cd "$work/$target" && QEL_FUZZ_DIGEST=1 "$program" -runs=1 "${pair[0]}" "${pair[1]}" "${pair[0]}" 2>&1 |
        awk '/^Running: /{n++} /^digest /{d[n]=$2} END{print d[1], d[3]}')"
      read -r first again <<<"$digests"
      if [ -z "$first" ] || [ "$first" != "$again" ]; then
        echo "FAILED: $target ran ${pair[0]##*/} differently after ${pair[1]##*/} ($first, then ${again:-none})" >&2
        failed=1
        continue
      fi
    fi
    ;;
  esac
  executed="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log" | tail -1)"
  echo "$target: ${executed:-?} inputs in $((SECONDS - start)) s"
done
exit "$failed"

# shellcheck shell=bash
# Sourced by scripts/test.sh and the scripts of scripts/test.d/: `step NAME
# COMMAND...` runs the command and prints one line with its wall time and
# its CPU time (user and system of every process it waited for, compilers
# and tests included), so a CI log shows where the time goes. A whole run
# (PELMORAN_STEP_LOG set by scripts/test.sh) also collects the lines for the
# table it prints at its end; a script's own steps are indented beneath the
# step that ran the script.

# The CPU seconds, in hundredths, of the processes this shell has waited
# for (fields 16 and 17 of /proc/PID/stat, in clock ticks), read without a
# fork: a forked reader starts its own count at zero.
pelmoran_children_cpu() {
  local stat
  read -r stat </proc/$$/stat
  stat=${stat##*) }  # the name in brackets may hold spaces
  local -a fields
  read -r -a fields <<<"$stat"
  # fields[0] is the state, field 3 of the file: cutime and cstime are 13, 14
  echo $(((fields[13] + fields[14]) * 100 / PELMORAN_CLOCK_TICKS))
}
PELMORAN_CLOCK_TICKS=$(getconf CLK_TCK)
# The lines go where the script's output went, whatever a step's own output
# is sent to.
exec {PELMORAN_STEP_OUT}>&1

# Seconds in hundredths, printed as seconds with one decimal and as minutes.
pelmoran_seconds() { printf '%d.%d' $(($1 / 100)) $(($1 % 100 / 10)); }

step() {
  local name=$1
  shift
  local depth=${PELMORAN_STEP_DEPTH:-0}
  local start cpu0 status=0
  start=$(date +%s%N)
  cpu0=$(pelmoran_children_cpu)
  PELMORAN_STEP_DEPTH=$((depth + 1)) "$@" || status=$?
  local wall=$((($(date +%s%N) - start) / 10000000))
  local cpu=$(($(pelmoran_children_cpu) - cpu0))
  local indent
  indent=$(printf '%*s' $((depth * 2)) '')
  local line
  line=$(printf '%-38s %9ss %9ss %s' "$indent$name" "$(pelmoran_seconds $wall)" \
    "$(pelmoran_seconds $cpu)" "$([ $status -eq 0 ] || echo "failed ($status)")")
  echo "== step $line" >&"$PELMORAN_STEP_OUT"
  # Keyed by the start, so a script's step follows the step that ran it.
  if [ -n "${PELMORAN_STEP_LOG:-}" ]; then echo "$start $line" >>"$PELMORAN_STEP_LOG"; fi
  return $status
}

# The table of every step of the run so far, with the whole run's time.
pelmoran_step_table() {
  local started=$1
  [ -s "${PELMORAN_STEP_LOG:-}" ] || return 0
  exec >&"$PELMORAN_STEP_OUT"
  echo "== time of each step (wall, CPU = user + system of all its processes)"
  printf '%-38s %10s %10s\n' step wall cpu
  sort -n "$PELMORAN_STEP_LOG" | cut -d' ' -f2-
  local wall=$((($(date +%s%N) - started) / 10000000))
  printf '%-38s %9ss %9ss (%d min %d s)\n' "whole run" "$(pelmoran_seconds $wall)" \
    "$(pelmoran_seconds "$(pelmoran_children_cpu)")" $((wall / 6000)) $((wall / 100 % 60))
}

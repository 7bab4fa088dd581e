# Sourced by the test scripts: processes started and ended by their id,
# bounded waits for an event, and a device-emulator on a free port.

pids=()
# Starts a program in the background and keeps its id.
start() {
  "$@" &
  pids+=($!)
}
# Ends the newest program started.
stop_last() {
  kill "${pids[-1]}" 2>/dev/null || true
  wait "${pids[-1]}" 2>/dev/null || true
  unset 'pids[-1]'
}
# Ends every program started, newest first.
stop_all() {
  while ((${#pids[@]} > 0)); do stop_last; done
}

# Waits up to $1 tenths of a second for a command to succeed.
wait_up_to() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to 10 s for a command to succeed.
wait_for() { wait_up_to 100 "$@"; }

# The port an emulator listens on at address $2 (default 127.0.0.1), from
# its log $1; empty until it listens.
emulator_port() {
  local address=${2:-127.0.0.1}
  sed -n "s/.*listening on tcp ${address//./\\.}:\([0-9]*\).*/\1/p" "$1" | head -n1
}
port_known() { [[ -n "$(emulator_port "$@")" ]]; }
# The emulator of log $1 listens, or process $3 has ended.
emulator_settled() { port_known "$1" "$2" || ! kill -0 "$3" 2>/dev/null; }
# Starts the emulator $1 on a free port of address $2 with the store $3,
# logging to $4; false when it ended or did not listen within 10 s.
start_emulator() { # program address store log
  start "$1" --tcp "$2:0" --store "$3" >"$4" 2>&1
  wait_for emulator_settled "$4" "$2" "${pids[-1]}"
  port_known "$4" "$2"
}

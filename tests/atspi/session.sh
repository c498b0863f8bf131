#!/usr/bin/env bash
# Inside the session bus of run.sh: the display, the accessibility bus, the program, the walk.
set -euo pipefail
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and tells it on a pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <&3 || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
export DISPLAY=:$number

# The accessibility bus, switched on as a screen reader switches it on.
"$LAUNCHER" --launch-immediately >"$WORK/bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

# The program, on a home and a runtime folder of the run's own, played by the probe.
mkdir -p "$WORK/home" "$WORK/runtime"
chmod 700 "$WORK/runtime"
script="click frmSplash/SpeedButton1
click frmMain/SpeedButton2
signal $WORK/listed
await $WORK/list-walked
click frmMain/DBText3
load frmMain/wbResumoView
signal $WORK/abstract
await $WORK/abstract-walked
close frmSplash"
HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config" \
  QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 \
  LD_PRELOAD="$PROBE" MIRZO_PROBE_SCRIPT="$script" \
  "$IMAGE/mirzo2012" >"$WORK/program.log" 2>&1 &
program=$!
pids+=($program)

status=0
/usr/bin/python3 "$HERE/walk.py" "$WORK" || status=$?
touch "$WORK/list-walked" "$WORK/abstract-walked"
wait "$program" || true
if [ $status -ne 0 ]; then
  echo "--- the program's output"
  tail -30 "$WORK/program.log"
fi
exit $status

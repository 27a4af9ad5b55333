#!/usr/bin/env bash
# The desktop's file-chooser portal, for real: xdg-desktop-portal with its GTK back end on a
# private session bus under Xvfb, its dialogs answered with xdotool, asked through the SDL back
# end's portal client (dialog_probe). An open and a save chosen, one cancelled, the portal
# stopped while its dialog is open; then the order of the ways: a bus without a portal, zenity,
# kdialog, and none at all (the documents folder).
# Usage: portal_test.sh DIALOG_PROBE. Exit 77 (skip) without Xvfb or xdotool.
set -euo pipefail

probe=$1

# shellcheck source=tests/apps/window_session.sh
source "$(dirname "$0")/../../apps/window_session.sh"
ws_require_tools
portal=/usr/libexec/xdg-desktop-portal
for need in dbus-daemon dbus-send "$portal" /usr/libexec/xdg-desktop-portal-gtk; do
  command -v "$need" >/dev/null 2>&1 || fail "$need is not installed (scripts/setup installs it)"
done

buses=()
bus_clients=()
portal_bus=""
probe_pid=""
portal_cleanup() {
  local pid
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
  # The portal's processes were started by our own bus; they go first, then the buses.
  [ -n "$portal_bus" ] && DBUS_SESSION_BUS_ADDRESS=$portal_bus note_bus_clients
  for pid in "${bus_clients[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${bus_clients[@]}"; do
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  for pid in "${buses[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${buses[@]}"; do wait "$pid" 2>/dev/null || true; done
  ws_cleanup
}
trap portal_cleanup EXIT

# A session of its own: home, configuration and runtime folders in the work folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GTK_A11Y=none
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$HOME/Papers" "$work/lists" "$work/docs"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'XDG_DOCUMENTS_DIR="$HOME/Papers"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
printf 'apple\npear\nplum\n' >"$work/lists/fruit.txt"
unset DBUS_SESSION_BUS_ADDRESS

ws_start_xvfb

# Starts a dbus-daemon of our own that can start the services in `$1` (a folder, or empty for
# none) and sets `bus_address`. Only the portal and its GTK back end can be started, so nothing
# else of the desktop (the document portal's file system) comes up.
start_bus() {
  local n=${#buses[@]}
  local file="$work/bus-$n.address" config="$work/bus-$n.conf"
  {
    echo "<busconfig><type>session</type><listen>unix:dir=$work</listen><auth>EXTERNAL</auth>"
    [ -n "$1" ] && echo "<servicedir>$1</servicedir>"
    echo '<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>'
    echo '<allow own="*"/></policy></busconfig>'
  } >"$config"
  dbus-daemon "--config-file=$config" --nofork --print-address=3 3>"$file" >>"$work/bus.log" 2>&1 &
  buses+=($!)
  bus_address=""
  for _ in $(seq 100); do
    bus_address=$(head -n 1 "$file" 2>/dev/null || true)
    [ -n "$bus_address" ] && break
    sleep 0.05
  done
  [ -n "$bus_address" ] || fail "dbus-daemon did not start: $(cat "$work/bus.log")"
}

# The probe in the background; `probe_pid` is set, its answer goes to $work/probe.out.
start_probe() {
  "$probe" "$@" >"$work/probe.out" 2>>"$work/probe.log" &
  probe_pid=$!
}
# Waits for the probe to end and checks its first line. `$1`: the expected line; `$2`: "dialog"
# when a dialog was shown, whose wait must have handed control back.
expect_answer() {
  for _ in $(seq 150); do
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$probe_pid" 2>/dev/null && fail "the probe is still waiting (expected '$1')"
  wait "$probe_pid" || fail "the probe failed: $(cat "$work/probe.log")"
  local got
  got=$(head -n 1 "$work/probe.out")
  [ "$got" = "$1" ] || fail "the probe answered '$got', not '$1'"
  # While a dialog is open the wait hands control back (the window's events are pumped there).
  local waits
  waits=$(sed -n 's/^waits //p' "$work/probe.out")
  [ "${2:-}" != dialog ] || [ "${waits:-0}" -gt 0 ] || fail "the wait for '$1' never handed control back"
}
# Fails from inside a command substitution, where standard output is taken.
fail_here() {
  echo "FAIL: $*" >&2
  exit 1
}
# The window of the dialog titled `$1`, once it shows.
dialog_window() {
  local w=""
  for _ in $(seq 150); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && break
    kill -0 "$probe_pid" 2>/dev/null || fail_here "no dialog '$1': the probe said $(cat "$work/probe.out" "$work/probe.log")"
    sleep 0.1
  done
  [ -n "$w" ] || fail_here "no dialog '$1' appeared"
  # GTK takes keys once the window is mapped and focused, a moment after it shows.
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.5
  echo "$w"
}
# Sends keys to the dialog `$1`; the chooser's location field completes as it is typed into, so
# each step waits for it.
keys() {
  local w=$1
  shift
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  xdotool "$@"
  sleep 0.4
}
# The bus's clients' processes (the portal and the helpers it started), to stop at the end.
note_bus_clients() {
  local name pid
  for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.ListNames | sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'); do
    pid=$(portal_pid "$name" || true)
    [ -n "$pid" ] && bus_clients+=("$pid")
  done
  return 0
}
portal_pid() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null | sed -n 's/^ *uint32 //p'
}

# ---- A real portal on a session bus (started by the bus on the first call) ----
mkdir -p "$work/services"
printf '[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=%s\n' "$portal" \
  >"$work/services/org.freedesktop.portal.Desktop.service"
printf '[D-BUS Service]\nName=org.freedesktop.impl.portal.desktop.gtk\nExec=%s\n' /usr/libexec/xdg-desktop-portal-gtk \
  >"$work/services/org.freedesktop.impl.portal.desktop.gtk.service"
start_bus "$work/services"
portal_bus=$bus_address
export DBUS_SESSION_BUS_ADDRESS=$portal_bus
[ "$("$probe" available 2>>"$work/probe.log")" = available ] || fail "the portal on the bus is not found"
note_bus_clients

# An open: the path typed into the chooser's location field.
start_probe open "Pick a list" "$work/lists"
w=$(dialog_window "Pick a list")
keys "$w" key ctrl+l
keys "$w" type --delay 15 "$work/lists/fruit.txt"
keys "$w" key Return
expect_answer "chosen $work/lists/fruit.txt" dialog

# Escape cancels.
start_probe open "Pick a list" "$work/lists"
w=$(dialog_window "Pick a list")
keys "$w" key Escape
expect_answer "cancelled" dialog

# A save: the suggested name in the suggested folder, taken as it is.
start_probe save word-search-TEST.pdf "$work/docs"
w=$(dialog_window "Save word-search-TEST.pdf")
keys "$w" key Return
expect_answer "chosen $work/docs/word-search-TEST.pdf" dialog

# The whole way of a save, as the game asks it: the documents folder first, the file written.
start_probe device-save sheet.pdf "%PDF-1.5 hello"
w=$(dialog_window "Save sheet.pdf")
keys "$w" key Return
expect_answer "saved $HOME/Papers/sheet.pdf" dialog
[ "$(cat "$HOME/Papers/sheet.pdf")" = "%PDF-1.5 hello" ] || fail "the saved sheet holds $(cat "$HOME/Papers/sheet.pdf")"

# The whole way of an open: the chosen file read.
start_probe device-open "Choose a word list"
w=$(dialog_window "Choose a word list")
keys "$w" key ctrl+l
keys "$w" type --delay 15 "$work/lists/fruit.txt"
keys "$w" key Return
expect_answer "opened fruit.txt 16" dialog

# The portal stops while its dialog is open: the wait ends with the reason.
start_probe open "Pick a list" "$work/lists"
w=$(dialog_window "Pick a list")
pid=$(portal_pid org.freedesktop.portal.Desktop) || fail "no process owns the portal"
note_bus_clients
kill "$pid"
expect_answer "failed the desktop portal stopped before it answered" dialog
keys "$w" key Escape || true

# ---- Without a portal: zenity, then kdialog, then nothing ----
# A bus with no services to start.
start_bus ""
DBUS_SESSION_BUS_ADDRESS=$bus_address
[ "$("$probe" available 2>>"$work/probe.log")" = unavailable ] || fail "a bus without a portal counts as one"

# Stand-ins for zenity and kdialog: they note their arguments and answer with a path.
mkdir -p "$work/zenity-bin" "$work/kdialog-bin" "$work/no-bin"
for program in zenity kdialog; do
  cat >"$work/$program-bin/$program" <<FAKE
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >"$work/$program.args"
printf '%s\n' "$work/lists/fruit.txt"
FAKE
  chmod +x "$work/$program-bin/$program"
done
PATH="$work/kdialog-bin:$work/zenity-bin" start_probe device-open 'Choose; a "list" $(ls)'
expect_answer "opened fruit.txt 16"
[ -f "$work/zenity.args" ] && [ ! -f "$work/kdialog.args" ] || fail "zenity was not the first choice after the portal"
grep -qxF -- '--title=Choose; a "list" $(ls)' "$work/zenity.args" || fail "zenity's title was changed: $(cat "$work/zenity.args")"
PATH="$work/kdialog-bin" start_probe device-open "Choose a word list"
expect_answer "opened fruit.txt 16"
[ "$(sed -n 3p "$work/kdialog.args")" = "--getopenfilename" ] || fail "kdialog was asked: $(cat "$work/kdialog.args")"

# Nothing to ask with: an open says so, a save goes into the documents folder beside the earlier
# sheet, which it leaves alone.
PATH="$work/no-bin" start_probe device-open "Choose a word list"
expect_answer "nodialog"
PATH="$work/no-bin" "$probe" device-save sheet.pdf "second" >"$work/probe.out"
[ "$(head -n 1 "$work/probe.out")" = "saved $HOME/Papers/sheet-2.pdf" ] || fail "a save without a dialog: $(cat "$work/probe.out")"
[ "$(cat "$HOME/Papers/sheet.pdf")" = "%PDF-1.5 hello" ] || fail "the earlier sheet was replaced"

# No bus at all: nothing is started to look for one.
(unset DBUS_SESSION_BUS_ADDRESS; XDG_RUNTIME_DIR="$work/no-bin" "$probe" available) | grep -qx unavailable ||
  fail "without a bus the portal counts as there"
echo "PASS"

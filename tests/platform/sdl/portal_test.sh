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
# shellcheck source=tests/apps/portal_session.sh
source "$(dirname "$0")/../../apps/portal_session.sh"
ws_require_tools
portal_require_tools

# A session of its own: home, configuration and runtime folders in the work folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
make_home "$HOME"
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/lists" "$work/docs"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'apple\npear\nplum\n' >"$work/lists/fruit.txt"
unset DBUS_SESSION_BUS_ADDRESS

ws_start_xvfb

# The probe in the background; `probe_pid` is set, its answer goes to $work/probe.out.
start_probe() {
  "$probe" "$@" >"$work/probe.out" 2>>"$work/probe.log" &
  probe_pid=$!
  own_pids=("$probe_pid")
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
# ---- A real portal on a session bus (started by the bus on the first call) ----
start_portal_bus
export DBUS_SESSION_BUS_ADDRESS=$portal_bus
[ "$("$probe" available 2>>"$work/probe.log")" = available ] || fail "the portal on the bus is not found"

# An open: the path typed into the chooser's location field.
start_probe open "Pick a list" "$work/lists"
w=$(dialog_window "Pick a list" "$probe_pid")
dialog_type_path "$w" "$work/lists/fruit.txt"
expect_answer "chosen $work/lists/fruit.txt" dialog

# Escape cancels.
start_probe open "Pick a list" "$work/lists"
w=$(dialog_window "Pick a list" "$probe_pid")
dialog_keys "$w" key Escape
expect_answer "cancelled" dialog

# A save: the suggested name in the suggested folder, taken as it is.
start_probe save word-search-TEST.pdf "$work/docs"
w=$(dialog_window "Save word-search-TEST.pdf" "$probe_pid")
dialog_keys "$w" key Return
expect_answer "chosen $work/docs/word-search-TEST.pdf" dialog

# The whole way of a save, as the game asks it: the documents folder first, the file written.
start_probe device-save sheet.pdf "%PDF-1.5 hello"
w=$(dialog_window "Save sheet.pdf" "$probe_pid")
dialog_keys "$w" key Return
expect_answer "saved $HOME/Papers/sheet.pdf" dialog
[ "$(cat "$HOME/Papers/sheet.pdf")" = "%PDF-1.5 hello" ] || fail "the saved sheet holds $(cat "$HOME/Papers/sheet.pdf")"

# The whole way of an open: the chosen file read.
start_probe device-open "Choose a word list"
w=$(dialog_window "Choose a word list" "$probe_pid")
dialog_type_path "$w" "$work/lists/fruit.txt"
expect_answer "opened fruit.txt 16" dialog

# The portal stops while its dialog is open: the wait ends with the reason.
start_probe open "Pick a list" "$work/lists"
w=$(dialog_window "Pick a list" "$probe_pid")
pid=$(portal_pid org.freedesktop.portal.Desktop) || fail "no process owns the portal"
note_bus_clients
kill "$pid"
expect_answer "failed the desktop portal stopped before it answered" dialog
dialog_keys "$w" key Escape || true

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

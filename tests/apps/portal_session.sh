# Shared by the tests of the desktop's file-chooser portal (sourced after window_session.sh): a
# private session bus that can start the real portal (xdg-desktop-portal) with its GTK back end
# and nothing else, the portal's dialogs found and answered with xdotool, and the processes of
# the session stopped at exit.
# shellcheck shell=bash

portal=/usr/libexec/xdg-desktop-portal
portal_gtk=/usr/libexec/xdg-desktop-portal-gtk
buses=()
bus_clients=()
portal_bus=""
# Processes of the test's own to stop at exit besides the game (a probe).
own_pids=()

# Fails without the bus, the portal or its back end (scripts/setup installs them).
portal_require_tools() {
  local need
  for need in dbus-daemon dbus-send "$portal" "$portal_gtk"; do
    command -v "$need" >/dev/null 2>&1 || fail "$need is not installed (scripts/setup installs it)"
  done
}

portal_cleanup() {
  local pid
  for pid in "${own_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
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

# The desktop settings the portal's GTK back end runs with: no settings daemon, no
# accessibility bus, GNOME's choice of back end.
export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GTK_A11Y=none

# A home of its own at `$1`, whose documents folder is Papers (its user-dirs.dirs says so).
make_home() {
  mkdir -p "$1/.config" "$1/Papers"
  printf 'XDG_DOCUMENTS_DIR="$HOME/Papers"\n' >"$1/.config/user-dirs.dirs"
}

# Starts a dbus-daemon of our own that can start the services in `$1` (a folder, or empty for
# none) and sets `bus_address`.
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

# A bus that starts the portal and its GTK back end on the first call, and nothing else of a
# desktop (no document portal and its file system); sets `portal_bus`. The services run with
# the environment of this moment (DISPLAY must be set).
start_portal_bus() {
  mkdir -p "$work/services"
  printf '[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=%s\n' "$portal" \
    >"$work/services/org.freedesktop.portal.Desktop.service"
  printf '[D-BUS Service]\nName=org.freedesktop.impl.portal.desktop.gtk\nExec=%s\n' "$portal_gtk" \
    >"$work/services/org.freedesktop.impl.portal.desktop.gtk.service"
  start_bus "$work/services"
  portal_bus=$bus_address
}

# The process that owns the bus name `$1` on the bus of DBUS_SESSION_BUS_ADDRESS.
portal_pid() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null | sed -n 's/^ *uint32 //p'
}

# Notes the processes of the bus's clients (the portal and what it started) to stop at the end.
note_bus_clients() {
  local name pid
  for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.ListNames 2>/dev/null | sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'); do
    pid=$(portal_pid "$name" || true)
    [ -n "$pid" ] && bus_clients+=("$pid")
  done
  return 0
}

# Fails from inside a command substitution, where standard output is taken.
fail_here() {
  echo "FAIL: $*" >&2
  exit 1
}

# The window of the portal's dialog titled `$1` once it shows, while the process `$2` that
# asked for it lives.
dialog_window() {
  local w="" title
  # xdotool takes the name as a regular expression.
  title=$(printf '%s' "$1" | sed 's/[][().*^$+?{}|\\]/\\&/g')
  for _ in $(seq 200); do
    w=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && break
    kill -0 "$2" 2>/dev/null || fail_here "no dialog '$1': the asking process ended"
    sleep 0.1
  done
  [ -n "$w" ] || fail_here "no dialog '$1' appeared"
  # GTK takes keys once the window is mapped and focused, a moment after it shows.
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.5
  echo "$w"
}

# Sends an xdotool command to the dialog `$1`; the chooser's location field completes as it is
# typed into, so each step waits for it.
dialog_keys() {
  local w=$1
  shift
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  xdotool "$@"
  sleep 0.4
}

# Types a path into the open dialog `$1` and takes it, as a player does with Ctrl+L.
dialog_type_path() {
  dialog_keys "$1" key ctrl+l
  dialog_keys "$1" type --delay 15 "$2"
  dialog_keys "$1" key Return
}

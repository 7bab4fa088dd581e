# Sourced by the scripts that drive a program's windows on an X server of
# their own: the server and its window manager, finding windows, and clicks
# and keys that wait for the window they go to rather than for a set time.
# shellcheck source=../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Starts Xvfb on a free display number, exports DISPLAY and starts openbox
# on it; $1 is the folder for their logs.
start_display() {
  # Xvfb writes the display number it picked to descriptor 5.
  start Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$1/display" 2>"$1/xvfb.log"
  wait_for test -s "$1/display" || {
    echo "Xvfb did not start:" >&2
    cat "$1/xvfb.log" >&2
    return 1
  }
  export DISPLAY=":$(head -n1 "$1/display")"
  start openbox --sm-disable >"$1/openbox.log" 2>&1
  wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || {
    echo "openbox did not start:" >&2
    cat "$1/openbox.log" >&2
    return 1
  }
}

# A property's text value as xprop prints it ("" when absent).
text_property() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
# Both title properties, as "WM_NAME|_NET_WM_NAME".
titles() { echo "$(text_property "$1" WM_NAME)|$(text_property "$1" _NET_WM_NAME)"; }
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }

visible_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | sort || true; }
# The first visible window of process $1 that is not among $2.
other_window() {
  local window
  for window in $(visible_windows "$1"); do
    [[ " $2 " == *" $window "* ]] || {
      echo "$window"
      return 0
    }
  done
  return 1
}
# Waits for a visible window of process $1 that is not among $2, and prints it.
new_window() { wait_for other_window "$1" "$2" && other_window "$1" "$2"; }
# The first visible window whose title matches $1.
named_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_named_window() { [[ -n "$(named_window "$1")" ]]; }

# Input. The X server hands a program its input in the order sent, so a key
# after a click reaches the edit the click focused, with no pause between;
# what keys wait for is their window having the focus (a box that just
# opened, or the main window again once the box closed).
key_delay=40 # ms between the keys of one call
focused() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
take_focus() {
  wait_for focused "$1" || {
    echo "window $1 did not take the focus (the active one: $(xdotool getactivewindow 2>&1))" >&2
    return 1
  }
}
# Clicks at a point of window $1 (its client area's coordinates).
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
keys() { # window key...
  take_focus "$1" || return 1
  xdotool key --delay "$key_delay" "${@:2}"
}
type_text() { # window text
  take_focus "$1" || return 1
  xdotool type --delay "$key_delay" "$2"
}

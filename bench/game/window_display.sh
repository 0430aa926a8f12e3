# The game's window benches and its window smoke test share this: a virtual display of their own,
# the environment the game runs in there, the renderer it chose, and a check that a screenshot
# shows a drawn picture.
# Sourced, not run: `source "$root/bench/game/window_display.sh"`, then `display_start` once the
# bench's cleanup trap (which calls `display_stop`) is set.

display_pid=""

# Starts Xvfb, 1280 x 720, on a display number no other server uses, waits for its socket, and
# sets the game's environment: SDL's own choice of renderer (OpenGL, where asked for with
# LUMERA_RENDERER=gpu, rasterises on the processor) and no sound device.
display_start() {
    local number=""
    for _ in $(seq 20); do
        number=$((200 + RANDOM % 300))
        [[ ! -e "/tmp/.X11-unix/X$number" && ! -e "/tmp/.X$number-lock" ]] && break
    done
    Xvfb ":$number" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    display_pid=$!
    for _ in $(seq 50); do
        [[ -e "/tmp/.X11-unix/X$number" ]] && break
        sleep 0.1
    done
    if ! kill -0 "$display_pid" 2>/dev/null; then
        echo "the virtual display :$number did not start" >&2
        return 1
    fi
    export DISPLAY=":$number" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
    unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
}

display_stop() {
    if [[ -n "$display_pid" ]]; then kill "$display_pid" 2>/dev/null || true; fi
    display_pid=""
}

# The renderer the game chose, from its log (LOG): "SDL's software renderer" and the like, with
# a word on OpenGL where the game found that it rasterises on the processor.
display_renderer() {
    local name
    name="$(grep -m1 -o "drawing with SDL's [a-z0-9_]* renderer" "$1" 2>/dev/null || true)"
    name="${name#drawing with }"
    if [[ -z "$name" ]]; then
        echo "an unknown renderer"
    elif grep -qF "OpenGL draws on the processor" "$1"; then
        echo "$name (OpenGL here rasterises on the processor)"
    else
        echo "$name"
    fi
}

# Whether a screenshot (FILE) shows a drawn picture: many colours, not one flat fill with a few
# specks. Prints why not, and fails, when it does not.
display_shows_picture() {
    local colours spread
    if [[ ! -s "$1" ]]; then
        echo "the screenshot $1 is missing or empty"
        return 1
    fi
    colours="$(identify -format '%k' "$1" 2>/dev/null || echo 0)"
    # The spread of the pixels' brightness, in thousandths.
    spread="$(identify -format '%[fx:int(standard_deviation*1000)]' "$1" 2>/dev/null || echo 0)"
    if ((colours < 64)); then
        echo "the screenshot $1 shows $colours colours, fewer than 64: the window is blank"
        return 1
    fi
    if ((spread < 30)); then
        echo "the screenshot $1 is nearly one flat colour (spread $spread of 1000)"
        return 1
    fi
}

#!/usr/bin/env python3
"""Peak memory of the game's window over a whole game: the demo script of a pizza played with the
mouse (xdotool), in real time, in a 768 x 1024 window on the X display given (Xvfb: see
window-memory.sh). Prints the maximum resident set size that /usr/bin/time reports."""
import math
import re
import subprocess
import sys
import time

FRAME = 1 / 60
HEIGHT = 1024  # the window is 768 x 1024: one pixel a design point, y flipped


def pixel(x, y):
    return round(float(x)), round(HEIGHT - float(y))


class Mouse:
    """The script's finger as xdotool commands, one move a frame, as the headless runner plays it."""

    def __init__(self, window):
        self.window = window
        self.lines = []
        self.at = (0.0, 0.0)

    def frame(self, seconds=FRAME):
        self.lines.append(f"sleep {seconds:.4f}")

    def move(self, x, y):
        self.at = (float(x), float(y))
        px, py = pixel(x, y)
        self.lines.append(f"mousemove --window {self.window} {px} {py}")
        self.frame()

    def down(self, x, y):
        self.move(x, y)
        self.lines.append("mousedown 1")
        self.frame()

    def up(self):
        self.lines.append("mouseup 1")
        self.frame()

    def glide(self, x, y, seconds):
        frames = max(1, round(float(seconds) * 60))
        (x0, y0), x, y = self.at, float(x), float(y)
        for k in range(1, frames + 1):
            self.move(x0 + (x - x0) * k / frames, y0 + (y - y0) * k / frames)

    def circle(self, x, y, r, seconds):
        for k in range(round(float(seconds) * 60) + 1):
            a = 2 * math.pi * k / 60
            self.move(float(x) + float(r) * math.cos(a), float(y) + float(r) * math.sin(a))


def play(script, mouse):
    for line in open(script):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        op, args = words[0], words[1:]
        if op == "wait":
            mouse.frame(float(args[0]))
        elif op == "down":
            mouse.down(*args)
        elif op == "move":
            mouse.move(*args)
        elif op == "up":
            mouse.up()
        elif op == "glide":
            mouse.glide(*args)
        elif op == "circle":
            mouse.circle(*args)
        elif op == "drag":
            mouse.down(args[0], args[1])
            mouse.glide(args[2], args[3], args[4])
            mouse.up()
        elif op == "tap":
            mouse.down(*args)
            mouse.up()
        # shot, dump, background and foreground have no mouse part


def main():
    game, script = sys.argv[1], sys.argv[2]
    extra = ["--trace", sys.argv[3]] if len(sys.argv) > 3 else []
    timed = subprocess.Popen(["/usr/bin/time", "-f", "max_rss_kb %M", game, "--window", "768x1024", *extra],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    window = ""
    for _ in range(100):
        time.sleep(0.1)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "tiny"], capture_output=True, text=True)
        window = found.stdout.split()[0] if found.stdout.split() else ""
        if window:
            break
    if not window:
        timed.kill()
        sys.exit("the game's window did not appear")
    mouse = Mouse(window)
    play(script, mouse)
    mouse.frame(2.0)
    mouse.lines.append(f"key --window {window} Escape")
    subprocess.run(["xdotool", "-"], input="\n".join(mouse.lines) + "\n", text=True, check=True)
    _, err = timed.communicate(timeout=30)
    print(re.findall(r"max_rss_kb \d+", err)[-1])


if __name__ == "__main__":
    main()

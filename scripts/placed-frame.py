#!/usr/bin/env python3
# The picture a window of WIDTH x HEIGHT must show for a 640 x 480 screenshot, as the game places
# it: the largest picture of the frame's aspect, centred on black, window pixel i taking frame
# pixel i * 640 / width (and rows alike); with "whole", the largest whole-number multiple of the
# frame that fits (--integer-scale full screen). Uses ImageMagick's convert to read and write PNG.
# Usage: scripts/placed-frame.py SHOT.png WIDTH HEIGHT OUT.png [whole]
import subprocess
import sys

shot, width, height, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
whole = sys.argv[5:] == ["whole"]
frame = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], check=True,
                       capture_output=True).stdout
w = width
h = w * 480 // 640
if h > height:
    h = height
    w = h * 640 // 480
if whole and min(width // 640, height // 480) >= 1:
    k = min(width // 640, height // 480)
    w, h = 640 * k, 480 * k
x0, y0 = (width - w) // 2, (height - h) // 2
black = bytes(3)
picture = bytearray()
for y in range(height):
    row = y - y0
    if not 0 <= row < h:
        picture += black * width
        continue
    source = frame[row * 480 // h * 640 * 3:][:640 * 3]
    line = bytearray(black * width)
    for i in range(w):
        c = i * 640 // w
        line[(x0 + i) * 3:(x0 + i) * 3 + 3] = source[c * 3:c * 3 + 3]
    picture += line
subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgb:-", out], check=True,
               input=bytes(picture))

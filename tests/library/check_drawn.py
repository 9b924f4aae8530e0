"""A snapshot of drawing.h's picture: the pixels it drew, nothing else, and colour 200 red.
   check_drawn.py SNAPSHOT.png"""
import sys

from PIL import Image

image = Image.open(sys.argv[1])
if image.mode != "P" or image.size != (320, 240):
    sys.exit(f"{sys.argv[1]}: {image.mode} {image.size}, not a 320x240 palette picture")
drawn = {(x, y): 4 for x in range(10, 20) for y in range(10, 20)}
drawn[(100, 50)] = 15
drawn.update({(40, 40): 200, (41, 40): 17, (42, 40): 255, (43, 40): 3, (43, 41): 4})
wrong = [(x, y, image.getpixel((x, y)), drawn.get((x, y), 0))
         for y in range(240) for x in range(320) if image.getpixel((x, y)) != drawn.get((x, y), 0)]
if wrong:
    sys.exit(f"{sys.argv[1]}: {len(wrong)} pixels differ, first (x, y, got, drawn): {wrong[:5]}")
red = image.getpalette()[3 * 200:3 * 200 + 3]
if red[0] < 250 or red[1] or red[2]:
    sys.exit(f"{sys.argv[1]}: colour 200 is {red}, not red")

#!/usr/bin/python3
"""`make docs`: the README's pictures, made anew from headless runs of the
programs: the editor with an object, a few seconds of the viewer's balls, and
the page (through scripts/page_picture.mjs, when the site is built).
Usage: make_docs.py BUILD_DIR WEB_SITE_DIR OUT_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageSequence

build, site, out = (os.path.abspath(arg) for arg in sys.argv[1:4])
example = os.path.join(build, "examples", "torus.dot")
helix = os.path.join(build, "examples", "helix.dot")
headless = {"DOSVGA_DISPLAY": "headless"}


def run(program, keys, cwd, args=(), **settings):
    env = dict(os.environ, **headless, DOSVGA_KEYS=keys, **settings)
    subprocess.run([os.path.join(build, "bin", program), *args], cwd=cwd, env=env, check=True,
                   stdout=subprocess.DEVNULL)


def editor_picture(work):
    # The torus, turned a little about X and Y, then held still for the picture.
    run("talmorix", "k{wait 200ms}x{wait 500ms}X{wait 100ms}y{wait 300ms}Y{wait 100ms}{snap editor}q", work,
        [helix], DOSVGA_SNAPSHOT=work)
    picture = Image.open(os.path.join(work, "editor.png"))
    picture.resize((picture.width * 2, picture.height * 2), Image.NEAREST).save(
        os.path.join(out, "talmorix.png"), optimize=True)


def viewer_animation(work):
    # The title's fades take about 5.7 s; 2.5 s of the balls after them, at
    # half the frames and the PC's picture size, keeps the file small.
    recording = os.path.join(work, "kuglario.gif")
    run("kuglario", "{wait 10s}x", work, [example], DOSVGA_RECORD=recording)
    kept, time = [], 0
    for frame in ImageSequence.Iterator(Image.open(recording)):
        delay = frame.info.get("duration", 0)
        if 6500 <= time < 9000:
            kept.append((frame.convert("RGB"), delay))
        time += delay
    frames = [picture.resize((320, 240), Image.NEAREST).quantize(256) for picture, _ in kept[::2]]
    delays = [sum(delay for _, delay in kept[i:i + 2]) for i in range(0, len(kept), 2)]
    frames[0].save(os.path.join(out, "kuglario.gif"), save_all=True, append_images=frames[1:], duration=delays,
                   loop=0, optimize=True)


def page_picture(work):
    # Chromium's own picture, then as few colours as it needs.
    shot = os.path.join(work, "page.png")
    env = dict(os.environ, WEB_BROWSER="chromium", WEB_BROWSER_PATH=shutil.which("chromium"),
               WEB_TEST_PACKAGES=os.path.join(build, "tests", "web", "npm"))
    subprocess.run(["node", os.path.join(os.path.dirname(__file__), "page_picture.mjs"), site, shot], env=env,
                   check=True)
    Image.open(shot).convert("RGB").quantize(256).save(os.path.join(out, "page.png"), optimize=True)


os.makedirs(out, exist_ok=True)
with tempfile.TemporaryDirectory() as work:
    editor_picture(work)
    viewer_animation(work)
    page_picture(work)
for name in sorted(os.listdir(out)):
    print(f"{os.path.join(out, name)}: {os.path.getsize(os.path.join(out, name)) // 1024} KiB")

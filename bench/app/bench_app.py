#!/usr/bin/python3
"""Whole-program figures of tessel: headless start-to-quit and game-screen frame, and the desktop figures under
Xvfb (first frame, idle CPU on the menu and the game screen, for a new player and after the tutorial, peak
memory) beside ltris, an SDL puzzle game from Debian's archive. Prints medians of several rounds and the ratios.

    bench/app/bench_app.py                       # both parts, build/ci/app/tessel
    bench/app/bench_app.py --compare OLD_TESSEL  # the same figures for an older build, side by side
    bench/app/bench_app.py --only headless       # or desktop
    bench/app/bench_app.py --probe full          # first frame seen by reading the whole window each
                                                 # millisecond, not its middle row and column
    bench/app/bench_app.py --shots DIR           # also keeps screenshots: headless menu, game screen, gallery,
                                                 # and the window's menu and game screen
    bench/app/bench_app.py --diff DIR_A DIR_B --tolerance N   # pixel diff of two --shots folders
    bench/app/bench_app.py --diff DIR DIR        # the same, tessel's screenshots against --compare's

Installs what it needs (xvfb, ltris, python3-xlib, python3-pil) with apt-get when run as root. Not part of CI.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKAGES = {"Xvfb": "xvfb", "/usr/games/ltris": "ltris", "xlib": "python3-xlib", "pil": "python3-pil"}
MODULES = {"xlib": "Xlib", "pil": "PIL"}
CLK_TCK = os.sysconf("SC_CLK_TCK")
# Where the menu's first button sits, as a fraction of the window (540 x 960: the centre of "Classic").
CLASSIC_AT = (0.5, 478.0 / 960.0)
# A new player's first start opens the daily bonus over the menu: its "Collect" button.
COLLECT_AT = (0.5, 683.0 / 960.0)


def ensure_packages():
    missing = []
    for what, pkg in PACKAGES.items():
        if what in MODULES:
            try:
                __import__(MODULES[what])
            except ImportError:
                missing.append(pkg)
        elif not (shutil.which(what) or os.path.exists(what)):
            missing.append(pkg)
    if not missing:
        return
    if os.geteuid() != 0:
        sys.exit("needs: apt-get install " + " ".join(missing) + " (run as root to install them)")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(["apt-get", "install", "-y", "-qq"] + missing, check=True, env=env, stdout=subprocess.DEVNULL)


def time_v(cmd, env=None):
    """Runs cmd under /usr/bin/time -v; returns (wall seconds, peak RSS in KiB). The wall time is taken here:
    time prints it in hundredths only."""
    t0 = time.monotonic()
    out = subprocess.run(["/usr/bin/time", "-v"] + cmd, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True)
    seconds = time.monotonic() - t0
    if out.returncode != 0:
        sys.exit("failed: " + " ".join(cmd) + "\n" + out.stderr[-2000:])
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", out.stderr).group(1))
    return seconds, rss


def tessel_cmd(tessel, content, data, *extra):
    cmd = [tessel, "--data", data] + list(extra)
    if content:
        cmd += ["--content", content]
    return cmd


def headless(tessel, content, rounds, frames):
    work = tempfile.mkdtemp(prefix="tessel-bench-")
    try:
        quit_script = os.path.join(work, "quit.txt")
        with open(quit_script, "w") as f:
            f.write("quit\n")
        game = "wait 1\nclick Canvas/MainMenu/Frame/Classic\nwait 2\n"
        scripts = {}
        for n in (0, frames):
            scripts[n] = os.path.join(work, "game%d.txt" % n)
            with open(scripts[n], "w") as f:
                f.write(game + ("frames %d\n" % n if n else "") + "quit\n")
        env = dict(os.environ)
        start, rss, frame = [], [], []
        for r in range(rounds):
            data = os.path.join(work, "data%d" % r)
            os.makedirs(data)
            base = tessel_cmd(tessel, content, data, "--headless", "--size", "540x960", "--seed", "1")
            s, m = time_v(base + ["--script", quit_script], env)
            start.append(s)
            rss.append(m)
            t0, _ = time_v(base + ["--script", scripts[0]], env)
            t1, _ = time_v(base + ["--script", scripts[frames]], env)
            frame.append((t1 - t0) / frames)
        return {
            "headless start to quit (ms)": statistics.median(start) * 1000,
            "headless start to quit, peak (MiB)": statistics.median(rss) / 1024,
            "headless game-screen frame (us)": statistics.median(frame) * 1e6,
        }
    finally:
        shutil.rmtree(work, ignore_errors=True)


class Xvfb:
    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-br",
                                      "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                sys.exit("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()
        from Xlib import display as xdisplay
        self.x = xdisplay.Display(self.display)
        self.root = self.x.screen().root
        self.pid_atom = self.x.intern_atom("_NET_WM_PID")

    def close(self):
        self.x.close()
        self.proc.terminate()
        self.proc.wait()

    def window_of(self, pid):
        from Xlib import X
        for w in self.root.query_tree().children:
            try:
                prop = w.get_full_property(self.pid_atom, X.AnyPropertyType)
                if prop and prop.value[0] == pid and w.get_attributes().map_state == X.IsViewable:
                    return w
            except Exception:
                pass
        return None

    def image(self, w):
        from Xlib import X
        g = w.get_geometry()
        return g.width, g.height, w.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data

    def shows_something(self, w, probe):
        """Whether the window shows any pixel that is not black: on the whole window, or (probe "cross") on its
        middle row and column only. Reading the whole window every millisecond keeps the server busy enough
        to hold back the very frame being waited for."""
        from Xlib import X
        if probe == "full":
            parts = [self.image(w)[2]]
        else:
            g = w.get_geometry()
            parts = [w.get_image(0, g.height // 2, g.width, 1, X.ZPixmap, 0xFFFFFFFF).data,
                     w.get_image(g.width // 2, 0, 1, g.height, X.ZPixmap, 0xFFFFFFFF).data]
        return any(any(d[c::4].count(0) != len(d) // 4 for c in range(3)) for d in parts)

    def click(self, w, fx, fy):
        from Xlib import X
        from Xlib.ext import xtest
        g = w.get_geometry()
        pos = self.root.translate_coords(w, int(g.width * fx), int(g.height * fy))
        xtest.fake_input(self.x, X.MotionNotify, x=pos.x, y=pos.y)
        self.x.sync()
        time.sleep(0.05)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        self.x.sync()
        time.sleep(0.05)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def peak_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def idle_cpu(pid, seconds):
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - c0) / (time.monotonic() - t0) * 100


def save_png(path, width, height, bgrx):
    from PIL import Image
    Image.frombuffer("RGB", (width, height), bytes(bgrx), "raw", "BGRX", 0, 1).save(path)


def desktop_round(xvfb, cmd, env, game, settle, measure, shots, tag, probe, prepare=None):
    """One run of a program in the window: first frame, idle menu CPU, and (game) the game screen. `prepare`
    runs first on the same data folder (a headless tessel that sets preferences)."""
    home = tempfile.mkdtemp(prefix="tessel-bench-home-")
    env = dict(env, DISPLAY=xvfb.display, HOME=home)
    figures = {}
    if prepare:
        subprocess.run([c.replace("{data}", home) for c in prepare], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t0 = time.monotonic()
    proc = subprocess.Popen([c.replace("{data}", home) for c in cmd], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        w = None
        while time.monotonic() - t0 < 20:
            if proc.poll() is not None:
                raise RuntimeError("%s exited with %s" % (cmd[0], proc.returncode))
            w = w or xvfb.window_of(proc.pid)
            if w is not None:
                try:
                    if xvfb.shows_something(w, probe):
                        break
                except Exception:
                    w = None  # SDL may replace the window it first opened
            time.sleep(0.001)
        else:
            raise RuntimeError("no frame from %s" % cmd[0])
        figures["first frame (ms)"] = (time.monotonic() - t0) * 1000
        time.sleep(settle)
        menu = xvfb.image(w)
        if shots:
            save_png(os.path.join(shots, tag + "-menu.png"), *menu)
        if game:
            figures["idle CPU, daily bonus (%)"] = idle_cpu(proc.pid, measure)
            xvfb.click(w, *COLLECT_AT)
            time.sleep(settle)
            bonus, menu = menu, xvfb.image(w)
            if menu[2] == bonus[2]:
                raise RuntimeError("the click did not close the daily bonus")
            if shots:
                save_png(os.path.join(shots, tag + "-menu-after-bonus.png"), *menu)
        figures["idle CPU, menu (%)"] = idle_cpu(proc.pid, measure)
        if game:
            xvfb.click(w, *CLASSIC_AT)
            time.sleep(settle)
            screen = xvfb.image(w)
            if screen[2] == menu[2]:
                raise RuntimeError("the click did not leave the menu")
            if shots:
                save_png(os.path.join(shots, tag + "-game.png"), *screen)
            figures["idle CPU, game screen (%)"] = idle_cpu(proc.pid, measure)
        figures["peak memory (MiB)"] = peak_mib(proc.pid)
        figures["threads"] = len(os.listdir("/proc/%d/task" % proc.pid))
        return figures
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        shutil.rmtree(home, ignore_errors=True)


HEADLESS_SHOTS = {
    "menu": ("game", "wait 2\n"),
    # A new player collects the daily bonus first; Classic then opens the tutorial's game screen.
    "game": ("game", "wait 1\nclick Canvas/Popups/DailyBonus(Clone)/Frame/Card/Collect\nwait 2\n"
                     "click Canvas/MainMenu/Frame/Classic\nwait 2\n"),
    "gallery": ("gallery", "wait 2\n"),
}


def headless_shots(tessel, content, shots, tag):
    """Screenshots of the menu, the game screen and the gallery from a headless run."""
    work = tempfile.mkdtemp(prefix="tessel-shots-")
    try:
        for name, (scene, steps) in HEADLESS_SHOTS.items():
            script = os.path.join(work, name + ".txt")
            png = os.path.join(os.path.abspath(shots), "%s-headless-%s.png" % (tag, name))
            with open(script, "w") as f:
                f.write(steps + "screenshot " + png + "\nquit\n")
            data = os.path.join(work, "data-" + name)
            os.makedirs(data)
            cmd = tessel_cmd(tessel, content, data, "--headless", "--size", "540x960", "--seed", "1", "--scene",
                             scene, "--script", script)
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def diff(a_dir, b_dir, tolerance):
    """Compares the screenshots of two --shots folders (or, given one folder twice, tessel's with compare's); prints the largest channel difference and how many pixels
    differ by more than `tolerance`. Exit code 1 when any image differs past it."""
    from PIL import Image, ImageChops

    def shots(folder, prefix):
        # "--shots" names files after the program: tessel-menu.png, compare-menu.png.
        return {n[len(prefix):]: os.path.join(folder, n) for n in os.listdir(folder)
                if n.endswith(".png") and n.startswith(prefix)}
    a_shots, b_shots = shots(a_dir, "tessel-"), shots(b_dir, "compare-" if a_dir == b_dir else "tessel-")
    worst = 0
    for name in sorted(a_shots):
        if name not in b_shots:
            continue
        a = Image.open(a_shots[name]).convert("RGB")
        b = Image.open(b_shots[name]).convert("RGB")
        if a.size != b.size:
            print("%-32s sizes differ: %s, %s" % (name, a.size, b.size))
            worst = 255
            continue
        d = ImageChops.difference(a, b)
        channels = d.split()
        largest = max(c.getextrema()[1] for c in channels)
        mask = Image.eval(ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2]),
                          lambda v: 255 if v > tolerance else 0)
        over = mask.histogram()[255]
        print("%-32s largest channel difference %3d, pixels past %d: %d of %d" %
              (name, largest, tolerance, over, a.size[0] * a.size[1]))
        worst = max(worst, largest if over else 0)
    return 1 if worst else 0


def medians(rounds):
    keys = rounds[0].keys()
    return {k: statistics.median(r[k] for r in rounds) for k in keys}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--tessel", default=os.path.join(REPO, "build/ci/app/tessel"))
    p.add_argument("--content", default=os.path.join(REPO, "content"))
    p.add_argument("--compare", help="another tessel executable to measure beside it (e.g. an older build)")
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--frames", type=int, default=3000, help="game-screen frames of the headless frame figure")
    p.add_argument("--settle", type=float, default=3.0, help="seconds before measuring idle CPU")
    p.add_argument("--measure", type=float, default=5.0, help="seconds of idle CPU measured")
    p.add_argument("--only", choices=["headless", "desktop"])
    p.add_argument("--shots", help="folder for the window's menu and game screen PNGs")
    p.add_argument("--renderer", help="passed to tessel as --renderer (desktop)")
    p.add_argument("--probe", choices=["cross", "full"], default="cross",
                   help="what is read of the window to see its first frame: its middle row and column, or all of it")
    p.add_argument("--diff", nargs=2, metavar=("DIR_A", "DIR_B"), help="compare the PNGs of two --shots folders")
    p.add_argument("--tolerance", type=int, default=0, help="channel difference --diff lets pass")
    a = p.parse_args()
    if a.diff:
        ensure_packages()
        sys.exit(diff(a.diff[0], a.diff[1], a.tolerance))

    programs = [("tessel", a.tessel)] + ([("compare", a.compare)] if a.compare else [])
    results = {name: {} for name, _ in programs}
    if a.shots:
        os.makedirs(a.shots, exist_ok=True)
        for name, exe in programs:
            headless_shots(exe, a.content, a.shots, name)
    if a.only != "desktop":
        for name, exe in programs:
            results[name].update(headless(exe, a.content, a.rounds, a.frames))
    if a.only != "headless":
        ensure_packages()
        xvfb = Xvfb()
        work = tempfile.mkdtemp(prefix="tessel-bench-")
        try:
            runs = {name: [] for name, _ in programs}
            runs["ltris"] = []
            env = dict(os.environ)
            env.pop("SDL_VIDEODRIVER", None)
            classic = {name: [] for name, _ in programs}
            skip_tutorial = os.path.join(work, "skip-tutorial.txt")
            with open(skip_tutorial, "w") as f:
                f.write("setpref tutorial int 1\nquit\n")
            for r in range(a.rounds):
                # Turns alternate so that whatever else the machine does falls on all alike.
                for name, exe in programs:
                    # The seed only fixes the deal, so screenshots of two builds compare.
                    extra = ["--seed", "1"] + (["--renderer", a.renderer] if a.renderer else [])
                    cmd = tessel_cmd(exe, a.content, "{data}", *extra)
                    runs[name].append(desktop_round(xvfb, cmd, env, True, a.settle, a.measure,
                                                    a.shots if r == 0 else None, name, a.probe))
                    # A player who has done the tutorial: the Classic game screen itself.
                    prepare = tessel_cmd(exe, a.content, "{data}", "--headless", "--script", skip_tutorial)
                    later = desktop_round(xvfb, cmd, env, True, a.settle, a.measure,
                                          a.shots if r == 0 else None, name + "-classic", a.probe, prepare)
                    classic[name].append({"idle CPU, Classic after the tutorial (%)": later["idle CPU, game screen (%)"],
                                          "peak memory, Classic after the tutorial (MiB)": later["peak memory (MiB)"]})
                runs["ltris"].append(desktop_round(xvfb, ["/usr/games/ltris"], env, False, a.settle, a.measure,
                                                   a.shots if r == 0 else None, "ltris", a.probe))
            for name in runs:
                results.setdefault(name, {}).update(medians(runs[name]))
            for name in classic:
                results[name].update(medians(classic[name]))
        finally:
            xvfb.close()
            shutil.rmtree(work, ignore_errors=True)

    names = list(results)
    keys = []
    for n in names:
        keys += [k for k in results[n] if k not in keys]
    print("median of %d rounds" % a.rounds)
    header = "%-38s" % "figure" + "".join("%14s" % n for n in names)
    ratios = [n for n in names if n != "tessel"]
    header += "".join("%16s" % ("tessel/" + n) for n in ratios)
    print(header)
    for k in keys:
        row = "%-38s" % k
        for n in names:
            row += "%14.1f" % results[n][k] if k in results[n] else "%14s" % "-"
        for n in ratios:
            if k in results[n] and k in results["tessel"] and results[n][k]:
                row += "%16.2f" % (results["tessel"][k] / results[n][k])
            else:
                row += "%16s" % "-"
        print(row)


if __name__ == "__main__":
    main()

"""Drives the real game binary in a real X window (Xvfb) as a player would: keys and clicks with
xdotool, screenshots with ImageMagick's import, pixels read back from them.

Only the Python standard library and the X tools named in tools/install-deps.sh are used."""

import ctypes
import ctypes.util
import os
import random
import shutil
import signal
import subprocess
import tempfile
import time

WINDOW_TITLE = "Tamblo's Ossivar"


class XSessionError(Exception):
    pass


class XSession:
    """One Xvfb display with the game running in it, from a fresh working folder whose assets/ is
    the repository's (saves/ is the run's own)."""

    def __init__(self, binary, repository, shots):
        self.binary = binary
        self.repository = repository
        self.shots = shots
        shutil.rmtree(shots, ignore_errors=True)
        os.makedirs(shots)
        self.workdir = tempfile.mkdtemp(prefix="ossivar-run-")
        os.symlink(os.path.join(repository, "assets"), os.path.join(self.workdir, "assets"))
        self.display = None
        self.xvfb = None
        self.game = None
        self.window = None
        self.log_path = os.path.join(shots, "game.log")

    # -- life cycle ---------------------------------------------------------------------------

    def __enter__(self):
        self._start_xvfb()
        return self

    def __exit__(self, *exc):
        if self.game and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def _env(self):
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("SDL_VIDEODRIVER", None)
        env["SDL_AUDIODRIVER"] = "dummy"
        return env

    def _start_xvfb(self):
        for _ in range(20):
            number = random.randint(100, 900)
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            self.display = f":{number}"
            self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.time() + 10
            while time.time() < deadline:
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    return
                if self.xvfb.poll() is not None:
                    break
                time.sleep(0.05)
        raise XSessionError("Xvfb did not start")

    def start_game(self):
        log = open(self.log_path, "w")
        self.game = subprocess.Popen([self.binary], cwd=self.workdir, env=self._env(), stdout=log,
                                     stderr=subprocess.STDOUT)
        deadline = time.time() + 20
        while time.time() < deadline:
            found = self._xdotool("search", "--name", WINDOW_TITLE, check=False).split()
            if found:
                self.window = found[0]
                time.sleep(0.5)  # the first frames
                return
            if self.game.poll() is not None:
                raise XSessionError(f"the game ended at start-up with {self.game.returncode}")
            time.sleep(0.1)
        raise XSessionError("the game window did not appear")

    def wait_exit(self, timeout=10):
        try:
            return self.game.wait(timeout)
        except subprocess.TimeoutExpired:
            raise XSessionError("the game did not end")

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def save_file(self, slot):
        path = os.path.join(self.workdir, "saves", f"slot-{slot}.save")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def write_save_file(self, slot, content):
        os.makedirs(os.path.join(self.workdir, "saves"), exist_ok=True)
        with open(os.path.join(self.workdir, "saves", f"slot-{slot}.save"), "wb") as f:
            f.write(content)

    # -- input --------------------------------------------------------------------------------

    def _xdotool(self, *args, check=True):
        done = subprocess.run(["xdotool", *args], env=self._env(), capture_output=True, text=True)
        if check and done.returncode != 0:
            raise XSessionError(f"xdotool {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def click(self, x, y, settle=0.4):
        self._xdotool("mousemove", "--sync", str(x), str(y))
        time.sleep(0.05)
        self._xdotool("click", "1")
        time.sleep(settle)

    def key(self, name, settle=0.3):
        self._xdotool("key", "--delay", "60", name)
        time.sleep(settle)

    def hold(self, name, seconds, settle=0.2):
        self._xdotool("keydown", name)
        time.sleep(seconds)
        self._xdotool("keyup", name)
        time.sleep(settle)

    def hold_until(self, name, reached, timeout, shot_name):
        """Holds a key down until `reached(screenshot path)` or the timeout; whether it was reached.
        Walking takes game time, and the game's frames are slower on a loaded machine."""
        self._xdotool("keydown", name)
        try:
            deadline = time.time() + timeout
            while time.time() < deadline:
                if reached(self.shot(shot_name)):
                    return True
                time.sleep(0.1)
            return False
        finally:
            self._xdotool("keyup", name)

    def close_window(self):
        """Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW)."""
        xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = xlib.XOpenDisplay(self.display.encode())
        if not display:
            raise XSessionError("cannot open the X display")
        event = Event()
        event.client.type = 33  # ClientMessage
        event.client.window = int(self.window)
        event.client.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        xlib.XSendEvent(display, int(self.window), 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
        xlib.XCloseDisplay(display)

    # -- looking ------------------------------------------------------------------------------

    def shot(self, name):
        path = os.path.join(self.shots, name + ".png")
        done = subprocess.run(["import", "-display", self.display, "-window", "root", path], capture_output=True)
        if done.returncode != 0:
            raise XSessionError(f"screenshot {name}: {done.stderr.decode(errors='replace').strip()}")
        return path

    @staticmethod
    def pixels(path, points):
        """The (r, g, b) of each (x, y) of a screenshot."""
        expression = "".join(f"%[pixel:p{{{x},{y}}}]\\n" for x, y in points)
        out = subprocess.run(["convert", path, "-format", expression, "info:"], capture_output=True,
                             text=True, check=True).stdout.split()
        result = []
        for text in out:
            inner = text[text.index("(") + 1:text.index(")")]
            result.append(tuple(int(float(v.rstrip("%")) * (2.55 if v.endswith("%") else 1)) for v in inner.split(",")[:3]))
        return result

    @staticmethod
    def mean(path, x, y, width, height):
        """The mean (r, g, b) of a rectangle of a screenshot, 0 to 255."""
        out = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-resize", "1x1!",
                              "-format", "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]", "info:"],
                             capture_output=True, text=True, check=True).stdout.split()
        return tuple(int(v) for v in out)

    @staticmethod
    def region(path, x, y, width, height):
        """The (r, g, b) pixels of a rectangle of a screenshot, row by row."""
        data = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8",
                               "rgb:-"], capture_output=True, check=True).stdout
        return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]

    @classmethod
    def count(cls, path, rectangle, predicate):
        """How many pixels of a rectangle satisfy `predicate((r, g, b))`."""
        return sum(1 for pixel in cls.region(path, *rectangle) if predicate(pixel))


#!/usr/bin/python3
"""The program as a screen reader meets it over AT-SPI: Copy practice's status is announced when
it changes, and Key practice's figures and the Read light status say their values.

Run by accessibility_test.sh with the program already started on the accessibility bus.
Prints what it saw; exits 0 when all of it was there, 1 otherwise.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

LIMIT_S = 60  # only bounds a hang


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away meanwhile
        return []


def find_all(node, wanted):
    found = []
    stack = [node]
    while stack:
        current = stack.pop()
        if current is None:
            continue
        try:
            if wanted(current):
                found.append(current)
        except Exception:
            continue
        stack.extend(children(current))
    return found


def fresh_name(node):
    """The name the program gives now. The client library caches names and refreshes them only on
    a name-change event; a listener that missed that event would read the old name for good."""
    node.clear_cache()
    return node.name or ""


def program():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.name == "blinkora":
            return app
    return None


def named(role, pattern):
    return lambda node: node.getRoleName() == role and re.fullmatch(pattern, node.name or "")


class Probe:
    """Drives the program one step at a time from the event loop and checks what arrives."""

    def __init__(self):
        self.announced = []
        self.steps = [self.open_copy_practice, self.start_a_run, self.hear_the_status,
                      self.open_key_practice, self.key_once, self.read_a_figure,
                      self.open_read_light, self.read_the_light_status]
        self.deadline = time.monotonic() + LIMIT_S
        self.failure = None
        self.app = None

    def on_event(self, event):
        try:
            source = event.source
            if source.getRoleName() in ("notification", "alert"):
                self.announced.append((event.type, fresh_name(source)))
        except Exception:
            pass

    def tick(self):
        if time.monotonic() > self.deadline:
            self.failure = "timed out at " + self.steps[0].__name__
        elif self.app is None:
            self.app = program()
        elif self.steps[0]():
            print("done:", self.steps[0].__name__, flush=True)
            self.steps.pop(0)
        if self.failure or not self.steps:
            pyatspi.Registry.stop()
            return False
        return True

    def activate(self, item_name):
        items = find_all(self.app, named("menu item", item_name))
        if not items:
            return False
        items[0].queryAction().doAction(0)
        return True

    def window(self, title):
        return find_all(self.app, lambda n: n.getRoleName() in ("frame", "filler", "window")
                        and n.name == title)

    def open_copy_practice(self):
        return self.activate("Copy practice") and bool(self.window("Copy practice"))

    @staticmethod
    def focus_on(title):
        """True once the window titled so has the keyboard focus; asks for it until then."""
        focused = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                                 capture_output=True, text=True, check=False).stdout.strip()
        if focused != title:
            subprocess.run(["xdotool", "search", "--name", "^" + title + "$", "windowfocus"],
                           check=False, capture_output=True)
        return focused == title

    def start_a_run(self):
        if not self.focus_on("Copy practice"):
            return False
        subprocess.run(["xdotool", "key", "Return"], check=True)
        return True

    def hear_the_status(self):
        return any(kind.startswith("object:state-changed:showing") and name.startswith("Playing")
                   for kind, name in self.announced)

    def open_key_practice(self):
        return self.activate("Key practice") and bool(self.window("Key practice"))

    def key_once(self):
        if not self.focus_on("Key practice"):
            return False
        subprocess.run(["xdotool", "key", "--delay", "80", "space"], check=True)
        return True

    def read_a_figure(self):
        speed = r"Speed: .*per minute \(unit \d+ ms\)(, the lamp's Speed \d+)?"
        return bool(find_all(self.app, named("label", speed)))

    def open_read_light(self):
        return self.activate("Read light") and bool(self.window("Read light"))

    def status_lines(self):
        """What the program's notifications say now, for a failure's report."""
        try:
            return [fresh_name(n) for n in
                    find_all(self.app, lambda n: n.getRoleName() == "notification")]
        except Exception as error:  # the program no longer answers
            return ["(no answer: %s)" % error]

    def read_the_light_status(self):
        windows = self.window("Read light")
        statuses = find_all(windows[0], lambda n: n.getRoleName() in ("notification", "alert"))
        return any(re.match(r"(No camera found|Choose a camera)", s.name or "") for s in statuses)


def main():
    probe = Probe()
    pyatspi.Registry.registerEventListener(probe.on_event, "object:state-changed:showing",
                                           "object:property-change:accessible-name")
    GLib.timeout_add(100, probe.tick)
    pyatspi.Registry.start()
    print("announced:", probe.announced, flush=True)
    if probe.failure:
        print("FAILED:", probe.failure, flush=True)
        print("status lines now:", probe.status_lines(), flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

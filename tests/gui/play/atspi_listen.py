#!/usr/bin/python3
"""Writes what a screen reader would hear on the accessibility bus, one event a line:
type, detail, role and name of its source, tab-separated. Prints "ready" once it listens.
usage: atspi_listen.py OUTPUT_FILE
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

EVENTS = [
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:state-changed:showing",
    "object:state-changed:focused",
]


def main():
    out = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

    def heard(event):
        try:
            role = event.source.get_role_name()
            name = event.source.get_name()
        except Exception:  # the source may be gone by the time we ask
            role, name = "?", "?"
        out.write(f"{event.type}\t{event.detail1}\t{role}\t{name}\n")

    listener = Atspi.EventListener.new(heard)
    for kind in EVENTS:
        listener.register(kind)
    print("ready", flush=True)
    Atspi.event_main()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Starts the Orca screen reader as its own launcher does, with the preferences kept in folder
PREFS, but without the launcher's refusal to start while another Orca of the same user runs
anywhere on the machine: each test session has a desktop, buses and speech of its own, and
parallel runs, or a developer's own reader, must not stop one another.
usage: orca_run.py PREFS
"""
import sys

from orca import orca


def main():
    manager = orca.getSettingsManager()
    if not manager:
        print("orca_run: no settings manager", file=sys.stderr)
        return 1
    manager.activate(sys.argv[1], {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())

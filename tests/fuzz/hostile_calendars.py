#!/usr/bin/env python3
"""Writes calendar files of the shapes a hostile file takes into a folder:
deep nesting, one very long line (plain and folded), an event with very many
alarms. With --small they are a few KiB (seeds for the fuzzer's corpus:
nesting and alarms just past the import's bounds, a line of 2 KiB); without, they are as large as the attacks
seen (20,000 nested blocks, a 10-million-character line, 270,000 alarms).

Usage: hostile_calendars.py FOLDER [--small]
"""

import os
import sys

HEAD = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:hostile\r\nBEGIN:VEVENT\r\nUID:a\r\n" \
       "DTSTAMP:20270101T000000Z\r\nDTSTART:20270105T080000Z\r\n"
TAIL = "END:VEVENT\r\nEND:VCALENDAR\r\n"
ALARM = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"


def shapes(small):
    nested, line, alarms = (12, 2048, 120) if small else (20_000, 10_000_000, 270_000)
    yield "nested", "BEGIN:VCALENDAR\r\n" + "BEGIN:X-A\r\n" * nested + "END:X-A\r\n" * nested + "END:VCALENDAR\r\n"
    yield "long-line", HEAD + "DESCRIPTION:" + "x" * line + "\r\n" + TAIL
    yield "folded-line", HEAD + "DESCRIPTION:" + ("x" * 70 + "\r\n ") * (line // 70) + "\r\n" + TAIL
    yield "alarms", HEAD + ALARM * alarms + TAIL


def main():
    folder = sys.argv[1]
    small = "--small" in sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    for name, text in shapes(small):
        with open(os.path.join(folder, f"hostile-{name}.ics"), "w", newline="") as out:
            out.write(text)


main()

"""Reads a calendar file written by tockly export with Python's icalendar
package, a reader independent of libical, and checks what a client needs:
unique UIDs, a start whose TZID names a VTIMEZONE of the file, a title, the
kind as a category, and alarms a client can ring. Other programs' items that
tasks were read from go out whole, as those programs wrote them (overrides,
to-dos, their own categories and alarms): of them only that their times read.

usage: check_calendar.py FILE TASKS (at most TASKS items: several tasks may
point into one kept item)"""

import sys

import icalendar

KINDS = {"日程", "闹钟", "计时", "程序", "关机"}


def fail(message):
    print("check_calendar: " + message)
    sys.exit(1)


def main():
    path, expected = sys.argv[1], int(sys.argv[2])
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    if calendar.get("VERSION") != "2.0" or not calendar.get("PRODID"):
        fail("VERSION 2.0 and PRODID are required")
    zones = {str(zone["TZID"]) for zone in calendar.walk("VTIMEZONE")}
    items = [item for item in calendar.walk("VEVENT") + calendar.walk("VTODO") if item.get("RECURRENCE-ID") is None]
    if not items or len(items) > expected:
        fail("%d items for %d tasks" % (len(items), expected))
    uids = set()
    events = [item for item in items if item.get("X-TOCKLY-REPEAT") is not None]
    for item in items:
        uid = str(item.get("UID", ""))
        if not uid or uid in uids:
            fail("missing or repeated UID %r" % uid)
        uids.add(uid)
        start = item.get("DTSTART") or item.get("DUE")
        if start is not None:
            start.dt
            if start.params.get("TZID") not in (None, *zones):
                fail("%s: TZID %s has no VTIMEZONE" % (uid, start.params.get("TZID")))
    for event in events:
        uid = str(event.get("UID", ""))
        if not event.get("DTSTAMP"):
            fail(uid + ": no DTSTAMP")
        start = event.get("DTSTART")
        if start is None:
            fail(uid + ": no DTSTART")
        start.dt  # the value must convert
        tzid = start.params.get("TZID")
        if tzid is not None and tzid not in zones:
            fail("%s: TZID %s has no VTIMEZONE" % (uid, tzid))
        for date in event.get("RDATE", []) if isinstance(event.get("RDATE"), list) else [event.get("RDATE")]:
            if date is not None and date.params.get("TZID", tzid) != tzid:
                fail(uid + ": RDATE in another zone than DTSTART")
        if not str(event.get("SUMMARY", "")):
            fail(uid + ": no SUMMARY")
        categories = event.get("CATEGORIES")
        names = set(str(categories.to_ical().decode()).split(",")) if categories is not None else set()
        if not names & KINDS:
            fail("%s: CATEGORIES %r name no kind" % (uid, names))
        rule = event.get("RRULE")
        if rule is not None and "FREQ" not in rule:
            fail(uid + ": RRULE without FREQ")
        for alarm in event.walk("VALARM"):
            action = str(alarm.get("ACTION", ""))
            if action not in ("DISPLAY", "AUDIO"):
                fail("%s: alarm action %r" % (uid, action))
            if alarm.get("TRIGGER") is None:
                fail(uid + ": alarm without TRIGGER")
            alarm["TRIGGER"].dt
            if action == "DISPLAY" and not str(alarm.get("DESCRIPTION", "")):
                fail(uid + ": DISPLAY alarm without DESCRIPTION")
    print("check_calendar: %d items read, %d of them ours" % (len(items), len(events)))


main()

"""Checks the moments in rings/expected.txt with a reference expansion that
is not libical: python3-recurring-ical-events (on python3-icalendar) expands
each Gregorian item, and the alarms are counted from each occurrence as RFC
5545 says (TRIGGER from the start, or the end with RELATED=END; REPEAT and
DURATION; an occurrence without alarms of its own rings with the item's).
RSCALE items are left to our own lunar table. The local zone is
Asia/Shanghai.

usage: check_rings.py RINGS-FOLDER"""

import datetime
import os
import sys
import zoneinfo

import icalendar
import recurring_ical_events

LOCAL = zoneinfo.ZoneInfo("Asia/Shanghai")


def fail(message):
    print("check_rings: " + message)
    sys.exit(1)


def expectations(folder):
    items = []
    with open(os.path.join(folder, "expected.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("== "):
                name, uid, start, end = line[3:].split(" ")
                items.append({"file": name, "uid": uid, "from": start, "to": end, "rings": []})
            elif line and not line.startswith("#"):
                day, time, title = line.split(" ", 2)
                items[-1]["rings"].append((day + " " + time, title))
    return items


def local(value):
    """A start as this computer's wall-clock time; dates and floating times stand as they are."""
    if isinstance(value, datetime.datetime):
        if value.tzinfo is None:
            return value.replace(tzinfo=LOCAL)
        return value.astimezone(LOCAL)
    return datetime.datetime(value.year, value.month, value.day, tzinfo=LOCAL)


def alarms_of(component):
    found = []
    for alarm in component.walk("VALARM"):
        if str(alarm.get("ACTION")) not in ("DISPLAY", "AUDIO"):
            continue
        trigger = alarm.get("TRIGGER")
        related = trigger.params.get("RELATED", "START")
        repeat = int(alarm.get("REPEAT", 0))
        every = alarm.get("DURATION").dt if "DURATION" in alarm else datetime.timedelta(0)
        found.append((trigger.dt, related, repeat, every))
    return found


def rings_of(calendar, uid, start, end):
    components = [c for c in calendar.walk() if c.name in ("VEVENT", "VTODO") and str(c.get("UID")) == uid]
    masters = [c for c in components if "RECURRENCE-ID" not in c]
    if any("RSCALE" in (c.get("RRULE") or {}) for c in masters):
        return None
    master_alarms = alarms_of(masters[0]) if masters else []
    if masters and masters[0].get("STATUS") in ("CANCELLED", "COMPLETED"):
        return []
    if masters:
        # The item alone: the reference reads every rule of the calendar it is given.
        alone = icalendar.Calendar()
        for component in calendar.walk("VTIMEZONE") + components:
            alone.add_component(component)
        occurrences = recurring_ical_events.of(alone, components=[masters[0].name]).between(
            start - datetime.timedelta(days=2), end + datetime.timedelta(days=2))
        occurrences = [o for o in occurrences if str(o.get("UID")) == uid]
    else:
        occurrences = components
    rings = []
    for occurrence in occurrences:
        if str(occurrence.get("STATUS", "")) == "CANCELLED":
            continue
        begin = occurrence.get("DTSTART") or occurrence.get("DUE")
        finish = occurrence.get("DUE") if occurrence.name == "VTODO" else occurrence.get("DTEND")
        begin = local(begin.dt)
        finish = local(finish.dt) if finish is not None else begin
        title = str(occurrence.get("SUMMARY", ""))
        for trigger, related, repeat, every in alarms_of(occurrence) or master_alarms:
            if isinstance(trigger, datetime.datetime):
                first = local(trigger)
            else:
                first = (finish if related == "END" else begin) + trigger
            for n in range(repeat + 1):
                at = first + n * every
                if start <= at < end:
                    rings.append((at.strftime("%Y-%m-%d %H:%M:%S"), title))
    return sorted(set(rings))


def main():
    folder = sys.argv[1]
    checked = 0
    for item in expectations(folder):
        with open(os.path.join(folder, item["file"]), "rb") as f:
            calendar = icalendar.Calendar.from_ical(f.read())
        start = datetime.datetime.fromisoformat(item["from"]).replace(tzinfo=LOCAL)
        end = datetime.datetime.fromisoformat(item["to"]).replace(tzinfo=LOCAL)
        found = rings_of(calendar, item["uid"], start, end)
        if found is None:
            continue
        if found != sorted(item["rings"]):
            fail("%s %s: the reference rings at %s, expected.txt says %s"
                 % (item["file"], item["uid"], found, item["rings"]))
        checked += 1
    print("check_rings: %d items agree" % checked)


main()

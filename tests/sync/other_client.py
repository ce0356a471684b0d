#!/usr/bin/python3
"""Another CalDAV client (python3-caldav) for the sync tests.

  other_client.py URL USER PASSWORD list
      one line per event alarm: SUMMARY, the alarm's local moment
      (yyyy-mm-dd hh:mm:ss), its action, "acknowledged" or "-", and the RRULE or "-"
  other_client.py URL USER PASSWORD add UID SUMMARY "yyyy-mm-dd hh:mm:ss" TRIGGER
      adds an event starting at that local moment with one DISPLAY alarm
  other_client.py URL USER PASSWORD edit UID SUMMARY
  other_client.py URL USER PASSWORD delete UID
  other_client.py URL USER PASSWORD acknowledge UID
      marks every alarm of the event acknowledged now (RFC 9074), as a phone does
  other_client.py URL USER PASSWORD break UID
      gives the event task properties no Tockly can read (a lunar date "not a date")
  other_client.py URL USER PASSWORD show UID
      prints the event's iCalendar text as the server holds it
  other_client.py URL USER PASSWORD put FILE
      saves the iCalendar text of FILE as it stands
  other_client.py URL USER PASSWORD props UID
      one line per property of the item as python3-icalendar reads it:
      the component's path (VEVENT#2: its second VEVENT), the property's name,
      parameters and value; the categories of a component as one sorted list
"""
import datetime
import sys

import caldav
import icalendar

TIMEOUT = 10


def local_moment(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is not None:
            value = value.astimezone()
        return value.replace(tzinfo=None)
    return datetime.datetime.combine(value, datetime.time())


def alarm_moment(event, alarm):
    trigger = alarm.get("TRIGGER")
    if isinstance(trigger.dt, datetime.datetime):
        return local_moment(trigger.dt)
    related = trigger.params.get("RELATED", "START")
    base = event.get("DTEND" if related == "END" else "DTSTART").dt
    return local_moment(base) + trigger.dt


def main():
    url, user, password, verb = sys.argv[1:5]
    client = caldav.DAVClient(url, username=user or None, password=password or None, timeout=TIMEOUT)
    calendar = caldav.Calendar(client=client, url=url)
    if verb == "list":
        rows = []
        for item in calendar.events():
            for event in icalendar.Calendar.from_ical(item.data).walk("VEVENT"):
                rule = event.get("RRULE")
                for alarm in event.walk("VALARM"):
                    rows.append("\t".join([
                        str(event.get("SUMMARY")),
                        alarm_moment(event, alarm).strftime("%Y-%m-%d %H:%M:%S"),
                        str(alarm.get("ACTION")),
                        "acknowledged" if alarm.get("ACKNOWLEDGED") else "-",
                        rule.to_ical().decode() if rule else "-",
                    ]))
        print("\n".join(sorted(rows)))
    elif verb == "add":
        uid, summary, start, trigger = sys.argv[5:9]
        begin = datetime.datetime.strptime(start, "%Y-%m-%d %H:%M:%S").astimezone()
        event = icalendar.Event()
        event.add("UID", uid)
        event.add("DTSTAMP", datetime.datetime.now(datetime.timezone.utc))
        event.add("SUMMARY", summary)
        event.add("DTSTART", begin.astimezone(datetime.timezone.utc))
        event.add("DTEND", (begin + datetime.timedelta(hours=1)).astimezone(datetime.timezone.utc))
        alarm = icalendar.Alarm()
        alarm.add("ACTION", "DISPLAY")
        alarm.add("DESCRIPTION", summary)
        alarm.add("TRIGGER", icalendar.vDuration.from_ical(trigger))
        event.add_component(alarm)
        wrapper = icalendar.Calendar()
        wrapper.add("VERSION", "2.0")
        wrapper.add("PRODID", "-//other client//EN")
        wrapper.add_component(event)
        calendar.save_event(wrapper.to_ical().decode())
    elif verb == "edit":
        uid, summary = sys.argv[5:7]
        item = calendar.event_by_uid(uid)
        item.vobject_instance.vevent.summary.value = summary
        item.save()
    elif verb == "delete":
        calendar.event_by_uid(sys.argv[5]).delete()
    elif verb == "acknowledge":
        item = calendar.event_by_uid(sys.argv[5])
        for alarm in item.vobject_instance.vevent.contents.get("valarm", []):
            alarm.add("acknowledged").value = datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
        item.save()
    elif verb == "break":
        item = calendar.event_by_uid(sys.argv[5])
        event = item.vobject_instance.vevent
        for name, value in (("x-tockly-calendar", "LUNAR"), ("x-tockly-date", "not a date")):
            event.contents.pop(name, None)
            event.add(name).value = value
        item.save()
    elif verb == "show":
        print(calendar.event_by_uid(sys.argv[5]).data)
    elif verb == "put":
        with open(sys.argv[5], encoding="utf-8") as text:
            calendar.save_event(text.read())
    elif verb == "props":
        rows = []

        def walk(component, here):
            categories = []
            for name, value in component.property_items(recursive=False):
                if name in ("BEGIN", "END"):
                    continue
                if name == "CATEGORIES":
                    # One property with a list or one property per name (as libical writes them) say the same.
                    categories += [str(category) for category in value.cats]
                    continue
                params = getattr(value, "params", {})
                text = value.to_ical() if hasattr(value, "to_ical") else str(value)
                rows.append("\t".join([here, name, ";".join(k + "=" + str(v) for k, v in sorted(params.items())),
                                        text.decode() if isinstance(text, bytes) else text]))
            if categories:
                rows.append("\t".join([here, "CATEGORIES", "", ",".join(sorted(categories))]))
            seen = {}
            for child in component.subcomponents:
                seen[child.name] = seen.get(child.name, 0) + 1
                walk(child, here + "/" + child.name + "#" + str(seen[child.name]))

        walk(icalendar.Calendar.from_ical(calendar.event_by_uid(sys.argv[5]).data), "/VCALENDAR")
        print("\n".join(rows))
    else:
        sys.exit("unknown verb " + verb)


if __name__ == "__main__":
    main()

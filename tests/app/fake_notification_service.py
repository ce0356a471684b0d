#!/usr/bin/python3
"""A notification service (org.freedesktop.Notifications) for the tests, on
the bus DBUS_SESSION_BUS_ADDRESS names. It offers the capabilities given as
its first argument (comma separated), writes every call it receives to
standard output as one JSON line, and when a second argument is given,
answers each notification with that action a moment after it was sent, then
closes it, as a user clicking the action would."""

import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

INTERFACE = "org.freedesktop.Notifications"
CAPABILITIES = [c for c in sys.argv[1].split(",") if c] if len(sys.argv) > 1 else []
ANSWER = sys.argv[2] if len(sys.argv) > 2 else ""
DISMISSED, CLOSED_BY_CALL = 2, 3


def report(call):
    print(json.dumps(call, ensure_ascii=False), flush=True)


class Service(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.last_id = 0

    @dbus.service.method(INTERFACE, out_signature="as")
    def GetCapabilities(self):
        return CAPABILITIES

    @dbus.service.method(INTERFACE, out_signature="ssss")
    def GetServerInformation(self):
        return ("fake", "tests", "1", "1.2")

    @dbus.service.method(INTERFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        report({"call": "Notify", "id": self.last_id, "app": str(app), "icon": str(icon),
                "summary": str(summary), "body": str(body), "actions": [str(a) for a in actions],
                "hints": sorted(str(k) for k in hints.keys()), "timeout": int(timeout)})
        if ANSWER:
            GLib.timeout_add(50, self.answer, self.last_id)
        return self.last_id

    def answer(self, notification):
        self.ActionInvoked(notification, ANSWER)
        self.NotificationClosed(notification, DISMISSED)
        return False

    @dbus.service.method(INTERFACE, in_signature="u")
    def CloseNotification(self, notification):
        report({"call": "CloseNotification", "id": int(notification)})
        self.NotificationClosed(notification, CLOSED_BY_CALL)

    @dbus.service.signal(INTERFACE, signature="us")
    def ActionInvoked(self, notification, key):
        pass

    @dbus.service.signal(INTERFACE, signature="uu")
    def NotificationClosed(self, notification, reason):
        pass


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
session = dbus.SessionBus()
name = dbus.service.BusName(INTERFACE, session, do_not_queue=True)
service = Service(session)
report({"call": "ready"})
GLib.MainLoop().run()

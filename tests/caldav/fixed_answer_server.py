#!/usr/bin/env python3
"""A calendar server on 127.0.0.1 that answers as a hostile or broken one would.

Usage: fixed_answer_server.py MODE; prints its port on the first line of
standard output, then serves until killed. The calendar is /cal/; it holds
one good event, /cal/good.ics, and what MODE adds:

  outside   answers name hrefs outside the calendar (and other servers)
  huge      the listing of the calendar never ends (a body far past any limit)
  longline  /cal/long.ics is one event whose DESCRIPTION is one 60 MB line
  alarms    /cal/alarms.ics is one event with 1,000,000 alarms
  trickle   every answer comes one byte at a time, slowly, without end
  badtoken  sync-collection with a token fails (HTTP 500); without one it works
"""

import http.server
import socketserver
import sys
import time

MODE = sys.argv[1]
CAL = "/cal/"


def event(uid, summary, extra=""):
    return (
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//fixed//EN\r\nBEGIN:VEVENT\r\n"
        f"UID:{uid}\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20270101T090000Z\r\n"
        f"SUMMARY:{summary}\r\n{extra}"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n"
    )


def items():
    """href -> a function giving the item's text (big ones made when asked)."""
    found = {CAL + "good.ics": lambda: event("good", "good")}
    if MODE == "longline":
        found[CAL + "long.ics"] = lambda: event("long", "long", "DESCRIPTION:" + "x" * (60 * 1024 * 1024) + "\r\n")
    if MODE == "alarms":
        alarm = "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"  # 54 MB in all
        found[CAL + "alarms.ics"] = lambda: event("alarms", "alarms", alarm * 1_000_000)
    return found


OUTSIDE = ["/etc/passwd", "/LData/QXData.mdb", "/other/b.ics", "/cal/../etc/x.ics", "/cal/sub/c.ics",
           "http://elsewhere.invalid/cal/d.ics"]


def response(href, props, status="HTTP/1.1 200 OK"):
    return (f"<d:response><d:href>{href}</d:href><d:propstat><d:prop>{props}</d:prop>"
            f"<d:status>{status}</d:status></d:propstat></d:response>")


def multistatus(body, token=""):
    tail = f"<d:sync-token>{token}</d:sync-token>" if token else ""
    return ('<?xml version="1.0" encoding="utf-8"?>\n<d:multistatus xmlns:d="DAV:" '
            'xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/">'
            + body + tail + "</d:multistatus>")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def body(self):
        length = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(length).decode("utf-8", "replace") if length else ""

    def answer(self, text, status=207):
        data = text.encode("utf-8")
        if MODE == "trickle":
            self.send_response(status)
            self.send_header("Content-Type", "application/xml; charset=utf-8")
            self.send_header("Content-Length", str(len(data) * 1000))
            self.end_headers()
            try:
                for byte in (data * 1000):
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
                    time.sleep(0.2)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True  # the client gave up, as it should
            return
        self.send_response(status)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_PROPFIND(self):
        request = self.body()
        depth = self.headers.get("Depth", "0")
        if depth == "0":
            reports = "<d:supported-report-set><d:supported-report><d:report><d:sync-collection/></d:report>" \
                      "</d:supported-report></d:supported-report-set>" if MODE == "badtoken" else ""
            props = ("<d:resourcetype><d:collection/><c:calendar/></d:resourcetype><cs:getctag>1</cs:getctag>"
                     "<d:sync-token>t-1</d:sync-token>" + reports)
            return self.answer(multistatus(response(CAL, props)))
        if MODE == "huge":
            self.send_response(207)
            self.send_header("Content-Type", "application/xml; charset=utf-8")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(multistatus("")[:-len("</d:multistatus>")].encode())
            chunk = (response(CAL + "x.ics", "<d:getetag>\"1\"</d:getetag>") * 2000).encode()
            try:
                while True:
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return
        body = response(CAL, "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>")
        for href in items():
            body += response(href, '<d:resourcetype/><d:getetag>"1"</d:getetag>')
        if MODE == "outside":
            for href in OUTSIDE:
                body += response(href, '<d:resourcetype/><d:getetag>"1"</d:getetag>')
        self.answer(multistatus(body))

    def do_REPORT(self):
        request = self.body()
        if "sync-collection" in request:
            if MODE == "badtoken" and "<d:sync-token></d:sync-token>" not in request:
                return self.answer("<error>no</error>", 500)
            body = "".join(response(href, '<d:getetag>"1"</d:getetag>') for href in items())
            return self.answer(multistatus(body, "t-2"))
        known = items()
        body = ""
        for href, text in known.items():
            if href in request:
                data = text().replace("&", "&amp;").replace("<", "&lt;")
                body += response(href, f'<d:getetag>"1"</d:getetag><c:calendar-data>{data}</c:calendar-data>')
        if MODE == "outside":
            # Items nobody asked for, slipped into the answer.
            for href in OUTSIDE[:3] + [CAL + "unasked.ics"]:
                data = event("injected", "injected")
                body += response(href, f'<d:getetag>"1"</d:getetag><c:calendar-data>{data}</c:calendar-data>')
        self.answer(multistatus(body))


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()

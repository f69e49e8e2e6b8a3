#!/usr/bin/python3
"""The exported calendar in a real CalDAV server: a Radicale of the test's own on the loopback,
in a temporary folder, takes every event of the export with a PUT into a calendar collection,
and a REPORT brings every one back, summary and rule as exported.

Usage: caldav_test.py PROGRAM"""
import base64
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
import xml.etree.ElementTree as ElementTree

from icalendar import Calendar

USER = 'pouzivatel'
AUTHORIZATION = 'Basic ' + base64.b64encode(f'{USER}:heslo'.encode()).decode()


def reminders():
    """Reminder lines in Windows-1250 with CR LF: Slovak letters, 29.2., 31.4., escapes."""
    texts = ['Narodeniny Ľubice', 'Účet za plyn; elektrina, voda', 'Zubár: 8:00 \\ Žilina',
             'Výročie svadby Ďurka a Ťaňky', 'Šťastný nový rok']
    lines = []
    for number in range(200):
        day, month = number % 28 + 1, number % 12 + 1
        lines.append(f'{day:3d}{month:3d} {texts[number % len(texts)]} č. {number}')
    lines += [f'{29:3d}{2:3d} Prestupný deň', f'{31:3d}{4:3d} Apríl, ktorý nie je',
              f'{31:3d}{12:3d} Silvester']
    return ''.join(line + '\r\n' for line in lines).encode('cp1250'), len(lines)


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def request(base, method, path, body=None, headers=None):
    sent = {'Authorization': AUTHORIZATION}
    sent.update(headers or {})
    req = urllib.request.Request(base + path, data=body, method=method, headers=sent)
    try:
        with urllib.request.urlopen(req, timeout=30) as answer:
            return answer.status, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.read()


def start_server(folder):
    """Radicale on a free loopback port; a port taken between the probe and the start is
    tried again, five times at most."""
    for _ in range(5):
        port = free_port()
        server = subprocess.Popen(
            [sys.executable, '-m', 'radicale', '--server-hosts', f'127.0.0.1:{port}',
             '--storage-filesystem-folder', os.path.join(folder, 'collections'),
             '--auth-type', 'none', '--rights-type', 'owner_only', '--logging-level', 'warning'],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and server.poll() is None:
            try:
                with socket.create_connection(('127.0.0.1', port), timeout=1):
                    return server, f'http://127.0.0.1:{port}'
            except OSError:
                time.sleep(0.1)
        server.kill()
        server.wait()
    raise RuntimeError('Radicale did not start')


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, 'DATA'))
        content, count = reminders()
        with open(os.path.join(folder, 'DATA', 'PAMATAJ.ANO'), 'wb') as out:
            out.write(content)
        environment = {k: v for k, v in os.environ.items()
                       if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
        exported = subprocess.run([program, '--export', 'kalendar.ics'], cwd=folder,
                                  env=environment, capture_output=True, timeout=120)
        if exported.returncode != 0:
            print('export failed:', exported.stderr.decode())
            return 1
        with open(os.path.join(folder, 'kalendar.ics'), 'rb') as source:
            calendar = Calendar.from_ical(source.read())
        events = {str(event['UID']): event for event in calendar.walk('VEVENT')}
        if len(events) != count:
            failures.append(f'{len(events)} events exported of {count} reminders')

        server, base = start_server(folder)
        try:
            collection = f'/{USER}/kvetolik/'
            status, body = request(base, 'MKCOL', collection, body=(
                '<?xml version="1.0" encoding="utf-8"?>'
                '<mkcol xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"><set><prop>'
                '<resourcetype><collection/><C:calendar/></resourcetype>'
                '<displayname>Kvetolík</displayname></prop></set></mkcol>').encode(),
                headers={'Content-Type': 'application/xml'})
            if status != 201:
                failures.append(f'MKCOL answered {status}: {body[:300]!r}')
            for uid, event in events.items():
                single = Calendar()
                for name in ('VERSION', 'PRODID', 'CALSCALE'):
                    single.add(name, calendar[name])
                single.add_component(event)
                status, body = request(base, 'PUT', f'{collection}{uid}.ics',
                                       body=single.to_ical(),
                                       headers={'Content-Type': 'text/calendar; charset=utf-8'})
                if status not in (201, 204):
                    failures.append(f'PUT {uid} answered {status}: {body[:300]!r}')
            status, body = request(base, 'REPORT', collection, body=(
                '<?xml version="1.0" encoding="utf-8"?>'
                '<C:calendar-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">'
                '<D:prop><C:calendar-data/></D:prop>'
                '<C:filter><C:comp-filter name="VCALENDAR"><C:comp-filter name="VEVENT"/>'
                '</C:comp-filter></C:filter></C:calendar-query>').encode(),
                headers={'Content-Type': 'application/xml', 'Depth': '1'})
            if status != 207:
                failures.append(f'REPORT answered {status}: {body[:300]!r}')
            returned = {}
            for data in ElementTree.fromstring(body).iter('{urn:ietf:params:xml:ns:caldav}calendar-data'):
                for event in Calendar.from_ical(data.text).walk('VEVENT'):
                    returned[str(event['UID'])] = event
            if set(returned) != set(events):
                failures.append(f'{len(returned)} events came back of {len(events)}; missing: '
                                f'{sorted(set(events) - set(returned))[:5]}')
            for uid, event in events.items():
                back = returned.get(uid)
                if back is None:
                    continue
                for name in ('SUMMARY', 'RRULE', 'DTSTART'):
                    if back[name].to_ical() != event[name].to_ical():
                        failures.append(f'{uid} {name}: {back[name].to_ical()!r} came back '
                                        f'for {event[name].to_ical()!r}')
        finally:
            server.terminate()
            try:
                server.wait(timeout=30)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())

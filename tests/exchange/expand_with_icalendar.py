#!/usr/bin/python3
"""Reads an iCalendar file with Python's icalendar and prints, for every event, its summary and
each day it occurs on from the first of January of FIRST to the last of December of LAST:

    S <tab> UID <tab> summary
    D <tab> UID <tab> YYYY-MM-DD

Usage: expand_with_icalendar.py FILE FIRST LAST"""
import datetime
import sys

from dateutil.rrule import rrulestr
from icalendar import Calendar


def main():
    path, first_year, last_year = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    first = datetime.datetime(first_year, 1, 1)
    last = datetime.datetime(last_year, 12, 31)
    with open(path, 'rb') as source:
        calendar = Calendar.from_ical(source.read())
    out = sys.stdout.buffer
    for event in calendar.walk('VEVENT'):
        uid = str(event['UID'])
        out.write(f"S\t{uid}\t{event['SUMMARY']}\n".encode('utf-8'))
        start = event.decoded('DTSTART')
        if not isinstance(start, datetime.datetime):
            start = datetime.datetime.combine(start, datetime.time())
        rule = event.get('RRULE')
        if rule is None:
            days = [start] if first <= start <= last else []
        else:
            days = rrulestr(rule.to_ical().decode(), dtstart=start).between(first, last, inc=True)
        for day in days:
            out.write(f"D\t{uid}\t{day:%Y-%m-%d}\n".encode('utf-8'))


if __name__ == '__main__':
    main()

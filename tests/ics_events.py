# The events of an iCalendar file as python3-icalendar reads them, as a JSON list of texts
# "summary | location | start (local, or the day) | zone's place | description".
# Exits 77 where python3-icalendar is missing.
import sys

try:
    import icalendar
except ImportError:
    sys.exit(77)
import datetime
import json

events = []
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for event in calendar.walk('VEVENT'):
    start = event.decoded('DTSTART')
    if isinstance(start, datetime.datetime):
        shown = start.strftime('%Y%m%dT%H%M%S')
    else:
        shown = start.strftime('%Y%m%d')
    # The zone by its place, as libical names it, from the zone block the TZID points to.
    zone = event['DTSTART'].params.get('TZID', '-')
    if zone != '-':
        blocks = [z for z in calendar.walk('VTIMEZONE') if str(z['TZID']) == zone]
        if not blocks or start.utcoffset() is None:
            zone = 'no zone block for ' + zone
        else:
            zone = str(blocks[0].get('X-LIC-LOCATION', zone))
    fields = [str(event.get('SUMMARY', '')), str(event.get('LOCATION', '')), shown, zone,
              str(event.get('DESCRIPTION', ''))]
    events.append(' | '.join(fields))
print(json.dumps(events))

#!/usr/bin/env python3
"""Reads an exported card's CSV and JSON as an importer would, strictly, and
checks that they hold the same card and that the day figures add up to the
totals. Prints "ok" or the first thing that is wrong, and exits 0 or 1."""

import csv
import json
import sys
from datetime import datetime, timedelta

AMOUNTS = ["regular", "overtime", "vacation", "sick", "holiday", "day_total"]
# Each clock time's column, and the column of its instant.
INSTANTS = [("time_in", "time_in_at"), ("lunch_out", "lunch_out_at"), ("lunch_in", "lunch_in_at"),
            ("time_out", "time_out_at")]


def camel(name):
    head, *rest = name.split("_")
    return head + "".join(part.capitalize() for part in rest)


def minutes(clock):
    if not clock:
        return 0
    hours, mins = clock.split(":")
    return int(hours) * 60 + int(mins)


def check(csv_path, json_path):
    with open(csv_path, newline="", encoding="utf-8") as f:
        reader = csv.DictReader(f, strict=True)
        rows = list(reader)
        columns = reader.fieldnames
    for row in rows:
        if None in row or None in row.values():
            return f"a row of another length: {row}"
    days = [row for row in rows if row["kind"] == "day"]
    totals = [row for row in rows if row["kind"] == "total"]
    if len(days) != 14 or len(totals) != 1 or len(rows) != 15:
        return f"{len(days)} days and {len(totals)} totals in {len(rows)} rows"

    with open(json_path, encoding="utf-8") as f:
        card = json.load(f)
    if card["format"] != "hrslat-card" or card["version"] != 1:
        return "not a hrslat-card version 1"
    for row in rows:
        for key in ["employee", "department", "period_first_day", "period_last_day",
                    "period_friday"]:
            if row[key] != (card[camel(key)] or ""):
                return f"{key}: {row[key]!r} in the CSV, {card[camel(key)]!r} in the JSON"
    for row, day in zip(days, card["days"]):
        for key in columns[6:13]:
            if row[key] != (day[camel(key)] or ""):
                return f"{row['date']} {key}: {row[key]!r} and {day[camel(key)]!r}"
        if row["regular_typed"] != ("1" if day["regularTypedByHand"] else "0"):
            return f"{row['date']}: typed by hand differs"
        problem = check_instants(row, day)
        if problem:
            return problem
    if totals[0]["regular_typed"] != ("1" if any(d["regularTypedByHand"] for d in card["days"])
                                      else "0"):
        return "the totals' regular_typed is not whether any day's was"
    for name in AMOUNTS:
        key = camel(name)
        for row, figures in [(r, d) for r, d in zip(days, card["days"])] + [
                (totals[0], card["totals"])]:
            clock, counted, hours = figures[key], figures[key + "Minutes"], figures[key + "Hours"]
            if (clock is None) != (counted is None) or (clock is None) != (hours is None):
                return f"{name}: none in one form only"
            if counted is not None and (minutes(clock) != counted or counted == 0):
                return f"{name}: {clock} is not {counted} minutes"
            if row[name] != (clock or "") or row[name + "_hours"] != (
                    "" if hours is None else f"{hours:.2f}"):
                return f"{name}: {row[name]}/{row[name + '_hours']} against {clock}/{hours}"
            if row[name + "_minutes"] != ("" if counted is None else str(counted)):
                return f"{name}_minutes: {row[name + '_minutes']!r} against {counted}"
        day_sum = sum(day[key + "Minutes"] or 0 for day in card["days"])
        if day_sum != (card["totals"][key + "Minutes"] or 0):
            return f"{name}: the days add up to {day_sum} minutes, the total differs"
    return None


def check_instants(row, day):
    """Each instant is read by datetime as a time with its offset, agrees with
    the JSON, shows the clock time (24:00 as the next day's 00:00), and lies
    on the day's date or, past midnight, the next one; the day's instants
    follow one another."""
    previous = None
    for clock_key, at_key in INSTANTS:
        if row[at_key] != (day[camel(at_key)] or ""):
            return f"{row['date']} {at_key}: {row[at_key]!r} and {day[camel(at_key)]!r}"
        if not row[clock_key]:
            if row[at_key]:
                return f"{row['date']} {at_key}: an instant without a clock time"
            continue
        at = datetime.fromisoformat(row[at_key])
        if at.utcoffset() is None:
            return f"{row['date']} {at_key}: no offset"
        shown = "00:00" if row[clock_key] == "24:00" else row[clock_key]
        if at.strftime("%H:%M") != shown:
            return f"{row['date']} {at_key}: {row[at_key]} is not {row[clock_key]}"
        date = datetime.fromisoformat(row["date"]).date()
        if at.date() not in (date, date + timedelta(days=1)):
            return f"{row['date']} {at_key}: on {at.date()}"
        if previous is not None and at < previous:
            return f"{row['date']} {at_key}: before the time before it"
        previous = at
    return None


def main():
    problem = check(sys.argv[1], sys.argv[2])
    print(problem or "ok")
    return 1 if problem else 0


if __name__ == "__main__":
    sys.exit(main())

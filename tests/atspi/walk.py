"""Walks what the program publishes through AT-SPI, as a screen reader reads it.

Once the papers list is shown: the list of papers has an item for every paper, each named by
its title and its position ("3 of 42"), the current one selected. Once the first abstract is
shown: the viewer is named after the page, and the page's document has its heading and its text.
"""
import os
import sys
import time

import pyatspi

work = sys.argv[1]
failures = []


def wait_for(path, seconds=60):
    deadline = time.time() + seconds
    while not os.path.exists(path):
        if time.time() > deadline:
            raise SystemExit(f"FAIL: the program never got to {os.path.basename(path)}")
        time.sleep(0.1)


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def descendants(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from descendants(child, depth + 1)


def program():
    deadline = time.time() + 30
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "MIRZO 2012":
                return app
        time.sleep(0.2)
    raise SystemExit("FAIL: the program is not on the accessibility bus")


def find(app, predicate, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for node in descendants(app):
            try:
                if predicate(node):
                    return node
            except Exception:
                pass
        time.sleep(0.5)
    return None


def text_of(node):
    """What a screen reader reads of a node: its text, else its name."""
    try:
        text = node.queryText().getText(0, -1)
    except Exception:
        text = ""
    return text.replace("\ufffc", " ").strip() or (node.name or "")


wait_for(os.path.join(work, "listed"))
app = program()
papers = find(app, lambda n: n.getRole() == pyatspi.ROLE_LIST and n.name.startswith("Trabalhos / Abstracts"))
if check(papers is not None, "no list named 'Trabalhos / Abstracts'"):
    rows = [papers.getChildAtIndex(i) for i in range(papers.childCount)]
    items = [r for r in rows if r is not None and r.getRole() == pyatspi.ROLE_LIST_ITEM]
    check(len(items) >= 2, f"the papers list has {len(items)} items")
    for position, item in enumerate(items, start=1):
        check(f"{position} of {len(items)}" in item.name, f"item {position} is named {item.name!r}")
        check(len(item.name.split("; ")[0]) > 3, f"item {position} has no title: {item.name!r}")
    selected = [i for i, item in enumerate(items) if item.getState().contains(pyatspi.STATE_SELECTED)]
    check(selected == [0], f"selected items: {selected}")
    print(f"papers list: {len(items)} items; first: {items[0].name if items else None!r}")
    first_title = items[0].name.split("; ")[0] if items else ""
open(os.path.join(work, "list-walked"), "w").close()

wait_for(os.path.join(work, "abstract"))
viewer = find(app, lambda n: n.name.startswith("Resumo / Abstract:"), seconds=20)
check(viewer is not None, "no viewer named after the abstract ('Resumo / Abstract: ...')")
document = find(app, lambda n: n.getRole() == pyatspi.ROLE_DOCUMENT_WEB and n.childCount > 0, seconds=40)
if check(document is not None, "the abstract's document has no accessible content"):
    nodes = list(descendants(document))
    headings = [n for n in nodes if n.getRole() == pyatspi.ROLE_HEADING]
    check(len(headings) > 0, "the abstract has no heading")
    words = " ".join(text_of(n) for n in nodes)
    check(len(words.split()) > 20, f"the abstract's text is not reachable ({len(words.split())} words)")
    print(f"abstract: {viewer.name if viewer else None!r}, {len(headings)} heading(s), {len(words.split())} words")
open(os.path.join(work, "abstract-walked"), "w").close()

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)

"""Names a document brings (a benchmark, not a test).

Memory: opens and disposes documents one after the other, in rounds, each
document holding thousands of names no earlier one held, and prints after
each round the process's resident memory and the managed heap's live bytes
after a full collection. The names go with their document, so both stay
where they were after the first round, whatever the count of documents:

  custom    the names of custom document properties
  unknown   property names the library does not know, on the document's
            properties object (what a later library, or anyone, may write)

Time: opens one document whose properties object holds many properties of
unknown names, at sizes that double, and prints the time and the time per
property: finding a name among those read before costs the same however
many there are, so the time per property stays flat as the count doubles.
Run with: scripts/python bench/bench_document_names.py [names per document] [documents per round] [rounds] [first count]
"""

import io
import json
import sys

import ostrel.pagora as p
from bench_scale_deck import live_managed_bytes, measured, status


def template():
    """A saved new deck as JSON, and its document properties' node in it."""
    saved = io.BytesIO()
    with p.Presentation() as deck:
        deck.save(saved, p.export.SaveFormat.PPTX)
    document = json.loads(saved.getvalue())
    return document, document["presentation"]["properties"]["DocumentProperties"]


def with_names(kind, names):
    """A document whose properties object holds `names` as custom properties or as unknown properties."""
    document, properties = template()
    if kind == "custom":
        properties["state"] = [{"name": name, "value": "v"} for name in names]
    else:
        properties["properties"].update((name, "v") for name in names)
    return json.dumps(document).encode()


def open_and_dispose(data):
    with p.Presentation(io.BytesIO(data)):
        pass


def memory(kind, per_document, documents, rounds, live):
    mib = 1024 * 1024
    print(f"{kind}: {rounds} rounds of {documents} documents, each of {per_document:,} new names")
    print(f"  {'documents':>9} {'resident MiB':>13} {'live managed MiB':>17}")
    opened = 0
    for number in range(rounds + 1):
        if number:
            for _ in range(documents):
                open_and_dispose(with_names(kind, (f"{kind} {opened} name {k}" for k in range(per_document))))
                opened += 1
        else:
            open_and_dispose(with_names(kind, ["first"]))  # loads and compiles what every later open uses
        managed = live()
        print(f"  {opened:>9} {status('VmRSS') / mib:>13.1f} {managed / mib:>17.2f}")


def timing(first, doublings):
    print("one object of many unknown properties")
    print(f"  {'properties':>10} {'open':>8} {'µs/property':>12}")
    for count in (first << k for k in range(doublings + 1)):
        data = with_names("unknown", (f"name {k}" for k in range(count)))
        seconds, _, _ = measured(lambda: open_and_dispose(data))
        print(f"  {count:>10,} {seconds:>7.2f}s {seconds / count * 1e6:>12.1f}")


def main():
    per_document = int(sys.argv[1]) if len(sys.argv) > 1 else 5_000
    documents = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    first = int(sys.argv[4]) if len(sys.argv) > 4 else 20_000
    live = live_managed_bytes()
    for kind in ("custom", "unknown"):
        memory(kind, per_document, documents, rounds, live)
    timing(first, 2)


if __name__ == "__main__":
    main()

// A managed generic read-only collection with an indexer, read as a Python
// sequence: len, `length`, indexing, slices, in, contains, index, count,
// concatenation, repetition and copy, all through its own host. Its writing
// members are the list and collection kinds' of the same element id.
#pragma once

#include "generic/pygn_indexed_sequence.h"

template <class Host, class Element>
struct PyGnReadOnlyCollection : PyGnIndexedSequence<PyGnReadOnlyCollection<Host, Element>, Host, Element> {};

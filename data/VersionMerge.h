#pragma once

// Versions of the reminder file that computers made apart from each other, merged line by line
// against the version they all started from. A line that one of them added is kept, once however
// many added it; a line of the version they started from goes once one of them deleted it; an
// edit is both. A version that already holds another's changes (a merge made elsewhere) changes
// nothing by being merged again.

#include "data/CarriedChanges.h"
#include "data/PackedLines.h"

#include <vector>

// The merged lines: the first version's in its order, then what the others add in theirs.
// Without the version they started from (ancestor null), nothing counts as deleted and every
// line of every version is kept.
PackedLines mergeVersions(const LineBase* ancestor,
                          const std::vector<const PackedLines*>& versions);

// The hashes of a that b lacks, as many times as a has them more; both sorted.
std::vector<std::size_t> hashesWithout(const std::vector<std::size_t>& a,
                                       const std::vector<std::size_t>& b);

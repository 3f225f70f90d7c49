#pragma once
// What runs that ended in the middle (a kill, a power cut, a forced quit)
// left half made under scratch names in the folders that runs write into:
// the transfer folder's sub-folders and this machine's folders that items
// arrive in.

// Clears it from every one of those folders, not only from the one where the
// next item lands; a run still going keeps its own.
void ClearScratchOfEndedRuns();

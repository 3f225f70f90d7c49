#pragma once
// An AppleDouble companion committed with its entry. No two names change in
// one step, so before the entry's commit a scratch folder beside it (see
// Scratch.h) records the entry's final name and which entry is the new one,
// and takes in the new companion. Once the new entry stands, the companion
// follows it. A run that ends in between leaves the folder to the clean-up,
// which finishes the companion's move when the new entry stands and drops it
// when the old one does: the new entry never stays with the old companion.

#include <string>

namespace files {

// Readies the commit of the new entry at folder/entryScratch under finalName
// with its companion at folder/companionScratch, or with none (empty): then
// the old entry's companion is to go. pairName is the scratch folder's name.
// 0 or the errno; on failure nothing of it is left.
int PairCompanion(int folderFd, const std::string& entryScratch,
                  const std::string& companionScratch, const std::string& finalName,
                  std::string& pairName);

// When the new entry stands under its name, gives it its companion, or takes
// the old one away; when the old entry stands, leaves its companion. 0 also
// when the folder is no such pair, else the errno. The folder itself stays
// for the caller to remove.
int SettlePair(int folderFd, const std::string& pairName);

} // namespace files

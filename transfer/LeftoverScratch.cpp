/*
 * Walks every kind of transfer sub-folder and clears stale scratch from its sub-folder of "temp"
 * and from its destination, passing over any that is Nil or absent.
 */
#include "transfer/LeftoverScratch.h"

#include "common/ItemKinds.h"
#include "platform/files/GetFolderItem.h"
#include "platform/work/FileWork.h"

void ClearScratchOfEndedRuns() {
    const FolderItem transferFolder = GetFolderItem("temp");
    for (const ItemKind* kind : TransferSubFolders()) {
        // With no transfer folder, each destination is still cleared.
        const FolderItem subFolder =
            transferFolder == Nil ? FolderItem() : transferFolder.Child(kind->subFolder);
        for (const FolderItem& folder : {subFolder, kind->destination()})
            if (folder != Nil && folder.Exists())
                work::ClearStaleScratch(folder);
    }
}

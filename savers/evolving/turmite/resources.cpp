// turmite.scr's resources: the shell's dialogs and the threshold settings dialog 2500.
#include "savers/evolving/turmite/termite.h"

namespace {

const tavik::DialogTemplate SettingsDialog = ThresholdDialog("Tavik Termite", "Termite - 1996", 23);

tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Termite Screen Saver");
    table.dialogs.push_back(&SettingsDialog);
    return table;
}

}  // namespace

const tavik::ResourceTable TermiteResources = MakeResources();

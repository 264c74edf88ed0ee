// vyr.scr's resources: the shell's dialogs and the threshold settings dialog 2500.
#include "savers/evolving/vyr/sellwisp.h"

namespace {

const tavik::DialogTemplate SettingsDialog = ThresholdDialog("Tavik Sellwisp", "Sellwisp - 1996", 24);

tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Sellwisp Screen Saver");
    table.dialogs.push_back(&SettingsDialog);
    return table;
}

}  // namespace

const tavik::ResourceTable SellwispResources = MakeResources();

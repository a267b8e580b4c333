#include "world/editor_link.h"

void EditorLink::resetLayerList(int /*count*/) {
    // The editor's layer list box does not exist yet; the editor replaces this.
}

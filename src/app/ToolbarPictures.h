#pragma once

#include "framework/Picture.h"

#include <QStringList>
#include <functional>

// The program-wide toolbar pictures, each loaded on first use from a pair of
// PNG files (normal and double resolution) and kept. A failed load is tried
// again at the next request.
class ToolbarPictures
{
public:
    static Picture::Ref open_16();
    static Picture::Ref save_16();
    static Picture::Ref clear_16();
    static Picture::Ref print_16();
    static Picture::Ref help_16();
    static Picture::Ref undo_16();
    static Picture::Ref undo_16_dk();
    static Picture::Ref redo_16();
    static Picture::Ref redo_16_dk();

    // Given the file names, normal resolution first, returns one picture or
    // none. The default reads the files from the pictures folder.
    using Loader = std::function<Picture::Ref(const QStringList &fileNames)>;
    static Loader DefaultLoader();
    // For tests: replaces the loader (null restores the default) and forgets
    // every cached picture.
    static void SetLoader(Loader loader);

private:
    static Picture::Ref cached(Picture::Ref &cache, const char *name);
    static Loader &loader();
};

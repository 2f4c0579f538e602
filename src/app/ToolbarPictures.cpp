/*
 * Serves the toolbar pictures from a process-wide cache. Each accessor passes its slot in Cache to
 * cached, which calls the current loader only while that slot is empty. SetLoader swaps the loader
 * and resets every slot, so later calls load through the new loader.
 */
#include "app/ToolbarPictures.h"

#include "framework/AssetLocator.h"

namespace {

struct Cache {
    Picture::Ref open, save, clear, print, help, undo, undoDark, redo, redoDark;
};

Cache &caches()
{
    // Built on first use.
    static Cache cache;
    return cache;
}

} // namespace

ToolbarPictures::Loader ToolbarPictures::DefaultLoader()
{
    // Each name becomes a path under the pictures folder, and the order is kept, normal resolution
    // first.
    return [](const QStringList &fileNames) {
        QStringList paths;
        for (const QString &name : fileNames) {
            paths.append(AssetLocator::Path(QStringLiteral("pictures/") + name));
        }
        return Picture::FromFiles(paths);
    };
}

ToolbarPictures::Loader &ToolbarPictures::loader()
{
    static Loader current = DefaultLoader();
    return current;
}

void ToolbarPictures::SetLoader(Loader newLoader)
{
    // An empty function falls back to the default loader.
    loader() = newLoader ? std::move(newLoader) : DefaultLoader();
    caches() = Cache();
}

Picture::Ref ToolbarPictures::cached(Picture::Ref &cache, const char *name)
{
    if (cache) {
        return cache;
    }
    const QString base = QLatin1String(name);
    cache = loader()({base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")});
    return cache;
}

Picture::Ref ToolbarPictures::open_16() { return cached(caches().open, "open_16"); }
Picture::Ref ToolbarPictures::save_16() { return cached(caches().save, "save_16"); }
Picture::Ref ToolbarPictures::clear_16() { return cached(caches().clear, "clear_16"); }
Picture::Ref ToolbarPictures::print_16() { return cached(caches().print, "print_16"); }
Picture::Ref ToolbarPictures::help_16() { return cached(caches().help, "help_16"); }
Picture::Ref ToolbarPictures::undo_16() { return cached(caches().undo, "undo_16"); }
Picture::Ref ToolbarPictures::undo_16_dk() { return cached(caches().undoDark, "undo_16_dk"); }
Picture::Ref ToolbarPictures::redo_16() { return cached(caches().redo, "redo_16"); }
Picture::Ref ToolbarPictures::redo_16_dk() { return cached(caches().redoDark, "redo_16_dk"); }

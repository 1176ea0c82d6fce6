#pragma once
// How the launchers open the master and work-rule windows: a table from a
// window's launcher name to the function that shows it, and the one way a
// window is built and shown modally (with the caller's rename prompt where
// it takes one).
#include "masters/gui/masterwindows.h"

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <utility>

namespace kotori::masters {

using WindowOpeners = std::map<QString, std::function<void(const MasterWindowContext&)>>;

inline std::set<QString> windowNamesOf(const WindowOpeners& openers) {
  std::set<QString> names;
  for (const auto& entry : openers) names.insert(entry.first);
  return names;
}

// False when the table has no such window.
inline bool openFrom(const WindowOpeners& openers, const QString& window, const MasterWindowContext& ctx) {
  const auto it = openers.find(window);
  if (it == openers.end()) return false;
  it->second(ctx);
  return true;
}

// Builds Window(shared, dialogs, extra..., parent), gives it the rename
// prompt when the caller has one and the window renames, and shows it
// modally (through its run() where it has one: run() prepares first).
template <class Window, class... Extra>
void showWindow(const MasterWindowContext& ctx, Extra&&... extra) {
  Window w(ctx.shared, ctx.dialogs, std::forward<Extra>(extra)..., ctx.parent);
  if constexpr (requires { w.setRenamePrompt(ctx.rename); }) {
    if (ctx.rename) w.setRenamePrompt(ctx.rename);
  }
  if constexpr (requires { w.run(); }) {
    w.run();
  } else {
    w.exec();
  }
}

}  // namespace kotori::masters

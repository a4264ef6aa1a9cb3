#pragma once
// The main window's commands by id, for a part that gives another command as the menu would:
// at once, or queued behind the event now handled.
#include <functional>

class QObject;

namespace kalvo {

class WindowCommands {
 public:
  using Run = std::function<void(int commandId)>;
  using Has = std::function<bool(int commandId)>;
  // context: the queued commands run on its thread and not after it has gone.
  WindowCommands(QObject& context, Run run, Has has)
      : m_context(context), m_run(std::move(run)), m_has(std::move(has)) {}

  void RunCommand(int commandId) const { m_run(commandId); }
  void PostCommand(int commandId) const;
  bool HasCommand(int commandId) const { return m_has(commandId); }

 private:
  QObject& m_context;
  Run m_run;
  Has m_has;
};

}  // namespace kalvo

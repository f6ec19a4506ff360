#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vh/scene/Node.h"

namespace vh::test {

// A node that writes "<name>.enter", ".exit", ".update", ".deleted" (and, with Draws::LOGGED, ".draw")
// into a log the test owns and reads.
class LoggingNode : public Node {
  public:
    enum class Draws { SILENT, LOGGED };

    // Auto-released; `log` is a plain link and must outlive the node.
    static LoggingNode* create(std::vector<std::string>* log, const std::string& name,
                               Draws draws = Draws::SILENT) {
        auto* node = new LoggingNode(log, name, draws);
        node->init();
        node->autorelease();
        return node;
    }
    ~LoggingNode() override { _log->push_back(_name + ".deleted"); }
    void onEnter() override {
        _log->push_back(_name + ".enter");
        Node::onEnter();
    }
    void onExit() override {
        _log->push_back(_name + ".exit");
        Node::onExit();
    }
    void update(float) override {
        _log->push_back(_name + ".update");
        if (onUpdate) {
            onUpdate(this);
        }
    }
    void draw(Renderer&, const AffineTransform&, uint8_t) override {
        if (_draws == Draws::LOGGED) {
            _log->push_back(_name + ".draw");
        }
    }

    // Called after each logged update; it may remove or replace the node.
    std::function<void(LoggingNode*)> onUpdate;

  private:
    LoggingNode(std::vector<std::string>* log, std::string name, Draws draws)
        : _log(log), _name(std::move(name)), _draws(draws) {}

    std::vector<std::string>* _log;  // plain link
    std::string _name;
    Draws _draws;
};

}  // namespace vh::test

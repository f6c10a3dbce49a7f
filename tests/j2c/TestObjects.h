/*
 * Declares data-object classes used only by tests. Each class describes itself through a
 * function-local static DOClass that gives its name, its parent, its factory and, for each field,
 * the wire encoding, the held form and the member it fills. ListHolder is instantiated once per
 * list encoding, and TestTree lists its own class as element type. In TestBalance two entries act
 * on each member. TestInstantiator resolves TestItem, TestNode, TestTree and the framed-list
 * holder by name, and sends any other name to IOSerializer.
 */
#pragma once

// Data-object classes of the tests only: an element class, a holder per
// list encoding, and two self-nesting classes.

#include <memory>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOList.h"
#include "j2c/INInstantiator.h"
#include "j2c/IOSerializer.h"

namespace kvtest {

class TestItem : public DOBase {
public:
    // Built once, on the first call, so all instances share one descriptor.
    static const DOClass& Class() {
        static const DOClass c("TestItem", 0, &DOBase::Class(), DOClass::factory<TestItem>,
                               {
                                   {"name", DOWire::Value, DOHeld::Text, &TestItem::name_},
                                   {"amount", DOWire::Int16, DOHeld::Plain, &TestItem::amount_},
                                   {"flag", DOWire::Bool, DOHeld::Plain, &TestItem::flag_},
                               });
        return c;
    }
    const DOClass& doClass() const override { return Class(); }
    std::optional<std::string> getName() const { return textOf(name_); }
    // Narrowed back to int16_t, the width of its wire field.
    int16_t getAmount() const { return static_cast<int16_t>(amount_.asInteger()); }
    bool getFlag() const { return flag_.asBool(); }

    kv::Value name_, amount_, flag_;
};

template <DOWire W>
class ListHolder : public DOBase {
public:
    static const DOClass& Class() {
        // The class name carries the enum's integer value, so each instantiation gets its own
        // name. Text lists get no element class, and every other encoding holds TestItem.
        static const DOClass c(
            "ListHolder" + std::to_string(static_cast<int>(W)), 0, &DOBase::Class(), DOClass::factory<ListHolder>,
            {
                {"items", W, DOHeld::List, &ListHolder::items_, W == DOWire::TextList ? nullptr : &TestItem::Class},
                {"after", DOWire::Int8, DOHeld::Plain, &ListHolder::after_},
            });
        return c;
    }
    const DOClass& doClass() const override { return Class(); }
    DOList<TestItem> getItems() const { return DOList<TestItem>(items_); }

    kv::Value items_, after_;
};

// A value field that may hold another TestNode by class name.
class TestNode : public DOBase {
public:
    static const DOClass& Class() {
        static const DOClass c("TestNode", 0, &DOBase::Class(), DOClass::factory<TestNode>,
                               {
                                   {"child", DOWire::Value, DOHeld::Text, &TestNode::child_},
                               });
        return c;
    }
    const DOClass& doClass() const override { return Class(); }
    kv::Value child_;
};

// A framed list of its own class.
class TestTree : public DOBase {
public:
    static const DOClass& Class() {
        // The element class is given as a pointer to TestTree's own Class function, so Class is
        // not called again while its static is still being built.
        static const DOClass c(
            "TestTree", 0, &DOBase::Class(), DOClass::factory<TestTree>,
            {
                {"children", DOWire::FramedList, DOHeld::List, &TestTree::children_, &TestTree::Class},
            });
        return c;
    }
    const DOClass& doClass() const override { return Class(); }
    DOList<TestTree> getChildren() const { return DOList<TestTree>(children_); }
    kv::Value children_;
};

// Two boxed amounts, each followed on the wire by a none flag that clears it.
class TestBalance : public DOBase {
public:
    static const DOClass& Class() {
        // The last two entries point at the same members as the first two, so each Bool flag acts
        // on a value already read as Float64.
        static const DOClass c("TestBalance", 0, &DOBase::Class(), DOClass::factory<TestBalance>,
                               {
                                   {"balance", DOWire::Float64, DOHeld::Boxed, &TestBalance::balance_},
                                   {"blocked", DOWire::Float64, DOHeld::Boxed, &TestBalance::blocked_},
                                   {"balance", DOWire::Bool, DOHeld::NoneFlag, &TestBalance::balance_},
                                   {"blocked", DOWire::Bool, DOHeld::NoneFlag, &TestBalance::blocked_},
                               });
        return c;
    }
    const DOClass& doClass() const override { return Class(); }
    kv::Value balance_, blocked_;
};

// Knows the test classes besides the system's.
class TestInstantiator : public INInstantiator {
public:
    // Only the framed-list form of ListHolder is recognized here. Every other name, TestBalance
    // included, goes to a fresh IOSerializer.
    std::shared_ptr<DOBase> instantiateWithNSString(const std::string& name) override {
        for (const DOClass* c :
             {&TestItem::Class(), &TestNode::Class(), &TestTree::Class(), &ListHolder<DOWire::FramedList>::Class()}) {
            // A match returns a new instance made by that class's factory.
            if (c->name() == name) return c->instantiate();
        }
        return IOSerializer().instantiateWithNSString(name);
    }
};

}  // namespace kvtest

/*
 * Opens the about view from the editor at several sizes and checks that each opening builds a
 * fresh game sized to the left part of the view, that a click closes the view without stopping the
 * game, and that every game is deleted with its view and the editor.
 */
#include "editor/VexmoorAudioProcessorEditor.h"
#include "editor/game/KrellixGame.h"
#include "editor/views/AboutView.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "tests/editor/ControlEvents.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// First direct child that is a game, or null.
KrellixGame* findGame (juce::Component& view)
{
    for (auto* child : view.getChildren())
        if (auto* game = dynamic_cast<KrellixGame*> (child))
            return game;

    return nullptr;
}

juce::MouseEvent clickAt (juce::Component& component, juce::Point<float> position)
{
    return ControlEvents::make (component, position, position, true);
}

TEST (GameInAboutViewTest, OpenCloseAndReopenWhileTheEditorIsResized)
{
    VexmoorAudioProcessor processor;
    auto editor = std::make_unique<VexmoorAudioProcessorEditor> (processor, processor.parameters);
    auto* aboutButton = dynamic_cast<juce::Button*> (editor->findChildWithID ("ABOUT"));
    ASSERT_NE (aboutButton, nullptr);

    juce::Component::SafePointer<KrellixGame> previousGame;

    // Each width opens the view at a height of a third of the width, then resizes the editor while
    // the view is closed before the next opening.
    for (const auto width : { 900, 1800, 600, 1200 })
    {
        SCOPED_TRACE (width);
        editor->setSize (width, width / 3);
        editor->buttonClicked (aboutButton);

        // previousGame points at the last round's game; opening the view again must have deleted
        // it.
        EXPECT_EQ (previousGame.getComponent(), nullptr) << "the previous view and its game are deleted";

        auto* view = editor->getAboutView();
        ASSERT_NE (view, nullptr);
        ASSERT_EQ (view->getParentComponent(), editor.get());

        auto* game = findGame (*view);
        ASSERT_NE (game, nullptr);
        // The game takes 58% of the width: at 900 that is 522 by 300.
        EXPECT_EQ (game->getBounds(), juce::Rectangle<int> (0, 0, (int) (58.0f * (float) width * 0.01f), width / 3));
        EXPECT_TRUE (game->isTicking());

        game->timerCallback();
        EXPECT_TRUE (editor->createComponentSnapshot (editor->getLocalBounds()).isValid());

        // A click beside the title screen's bubble and figure closes the view; the game goes on.
        game->mouseDown (clickAt (*game, { 2.0f, 2.0f }));
        EXPECT_EQ (view->getParentComponent(), nullptr);
        EXPECT_TRUE (game->isTicking());

        // Hidden, it still ticks on its own timer: the title figure keeps bouncing.
        const auto& rules = game->getRules();
        // One combined count of title ticks, three to a frame; 250 ms at 33 ms a tick gives about
        // seven ticks, so three leaves a margin.
        const auto titleTicks = [&rules] { return rules.titleFrame * 3 + rules.titleFrameTicks; };
        const auto before = titleTicks();
        MessageLoop::runFor (250);
        EXPECT_GE (titleTicks() - before, 3);

        editor->setSize (width / 2 + 300, (width / 2 + 300) / 3);
        previousGame = game;
    }

    editor.reset();
    EXPECT_EQ (previousGame.getComponent(), nullptr);
    MessageLoop::runFor (100); // no timer of a deleted game may still fire
}
} // namespace

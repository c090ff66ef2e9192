// spoken.h -- the table read aloud: the deal, the hand, the open card with the wish, the suit being wished
#pragma once

#include "text/texts.h"

// All of them speak only while VORLESEN is on; the moves themselves are spoken by logMove.
// "Hausregeln: 7er addieren, Mau sagen." for the house rules of the game; empty for none.
Sentence houseRulesTold();
void sayDeal();                                 // the new game's house rules, open card, its wish, and who begins
void sayHand();                                 // every card of the human's hand, in the order shown
void sayTable();                                // the open card, the wish in force, the computer's card count
void sayWishQuestion();                         // the wish dialog opens: its question and the suit shown
void sayWishChoice();                           // the suit shown in the dialog changed

#pragma once

#include <cstdint>

// The renewal queue of "Makro(s) neu" (1276): the macro blocks whose macros
// run again, one after the other, in the order they were selected.

// The selection becomes the queue: marker slot 4 is taken (its elements
// drawn normal), the previous queue is freed, the list becomes the queue in
// selection order and the caller's head 0; the renewal state (parameter
// 5608) becomes 0.
void MAKRONEU(int32_t& list);
// The next macro block of the queue, taken out of it: its object number and
// its macro word; 0 when the queue holds no macro block any more.
int32_t MAKRONAECHST(int32_t& macro);
// The queue's head, for the command that shows what is left.
int32_t MacroRenewalQueue();

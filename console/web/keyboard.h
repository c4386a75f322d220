// The page's keyboard, as the program reads it.
#pragma once

// The line editor started on the page's terminal, with the lines of this
// page's earlier runs for the Up key.
void start_page_keyboard();

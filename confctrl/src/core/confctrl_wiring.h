/* The one place that connects the areas: every hook a lower area calls into
 * a higher one, every registration with the record store, the links and the
 * application's direct queries. */
#ifndef CONFCTRL_WIRING_H
#define CONFCTRL_WIRING_H

/* Fills every hook and registration. mav_confctrl_init calls it before the
 * worker starts; nothing else registers. */
void CONFCTRL_WireModule(void);

#endif

#!/bin/sh
# The shutdown script of Tockly2011, started with /bin/sh in the program folder
# when a scheduled shutdown comes due. It powers the machine off; edit it to
# do something else at that moment.
systemctl poweroff || shutdown -h now

#!/bin/sh
# Stands for a run that crashes: it ends by a signal, whatever it is asked.
kill -SEGV $$

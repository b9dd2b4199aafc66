Attribute VB_Name = "Utils"
